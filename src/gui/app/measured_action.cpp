/*
 * Runs one timed user action for the benchmarks and then ends the program. actionAfterShown reads
 * the request and returns a callable that starts the action through the same menu actions and
 * widgets a user would use. Each action keeps one StepClock that its callbacks share through a
 * shared_ptr. A step ends at the first paint of the widget that shows its result, which
 * afterNextPaint detects. The last callback reports and calls quit, so the event loop keeps
 * running until the painted result has been measured.
 */
#include "app/measured_action.h"

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "preview/web_pane.h"
#include "search/search_commands.h"
#include "search/search_page.h"
#include "stats/statistics_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <sys/resource.h>

namespace quillery::gui {
namespace {

// Sums user and system time of the whole process, in milliseconds; for example, 2 s and 500000 µs
// give 2500 ms.
double processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One step's clock: wall and processor time from its start.
struct StepClock {
    QElapsedTimer wall;
    double processorStart = 0;
    void start()
    {
        // Processor time is sampled before the wall timer starts, so the small cost of getrusage
        // falls outside the wall figure.
        processorStart = processorMs();
        wall.start();
    }
    // `rows`: what the step shows, as a check that it did its work.
    void report(const char* step, int rows = -1) const
    {
        // Both figures run from the last start(); a clock restarted with start() begins a new
        // step.
        std::fprintf(stderr, "measured %s: %lld ms wall, %.0f ms processor", step,
                     static_cast<long long>(wall.elapsed()), processorMs() - processorStart);
        // The default of -1 leaves out the row count for steps that show no list.
        if (rows >= 0)
            std::fprintf(stderr, " (%d rows)", rows);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
};

// Calls `painted` once, after the first paint `widget` gets from now on has
// been done.
void afterNextPaint(QWidget* widget, std::function<void()> painted)
{
    // Parented to the widget, so it is destroyed with the widget if the widget goes first; its
    // destruction also removes the filter.
    struct Watcher : QObject {
        std::function<void()> painted;
        bool done = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // `done` stops later paints from queuing the callback again while the watcher waits
            // for deleteLater.
            if (event->type() == QEvent::Paint && !done) {
                done = true;
                // The zero timer defers the callback until this paint event has been handled, so
                // the widget has painted by the time `painted` runs.
                QTimer::singleShot(0, this, [this] {
                    painted();
                    deleteLater();
                });
            }
            // Passing the event on, rather than returning true, lets the widget still paint.
            return QObject::eventFilter(watched, event);
        }
    };
    auto* watcher = new Watcher;
    watcher->setParent(widget);
    watcher->painted = std::move(painted);
    widget->installEventFilter(watcher);
    // Schedules a paint, so the callback comes even when nothing else would repaint the widget.
    widget->update();
}

void quit() { QCoreApplication::exit(0); }

void measureSearch(MainWindow& window, const QString& title)
{
    // Shared by both nested callbacks, which outlive this function.
    auto clock = std::make_shared<StepClock>();
    clock->start();
    window.actions().mnuMainShowFind->trigger();
    SearchPage* page = window.search()->page();
    // The window is captured by reference and must outlive both paints.
    afterNextPaint(window.pages()->TabSheetFind, [&window, page, title, clock] {
        clock->report("search page shown");
        page->txtTitle->setText(title);
        // Restarted after the title is typed, so the search figure covers only the button press
        // and the list's painting.
        clock->start();
        page->btnFindDetails->click();
        QTreeView* found = window.pages()->ListViewFind;
        afterNextPaint(found->viewport(), [clock, found] {
            clock->report("title search", found->model()->rowCount());
            quit();
        });
    });
}

void measureStatistics(MainWindow& window, int item)
{
    auto clock = std::make_shared<StepClock>();
    // The window is modal: the steps run inside its own event loop.
    QTimer::singleShot(0, &window, [clock, item] {
        auto* statistics = qobject_cast<TfrmStatistics*>(QApplication::activeModalWidget());
        if (!statistics) {
            std::fputs("measured statistics: the window did not open\n", stderr);
            quit();
            return;
        }
        afterNextPaint(statistics, [statistics, clock, item] {
            clock->report("statistics window shown");
            // The item is matched against the combo's item data, not its position.
            const int index = statistics->ComboBox1->findData(item);
            if (index < 0) {
                std::fprintf(stderr, "measured statistics: item %d is not offered\n", item);
                quit();
                return;
            }
            clock->start();
            statistics->ComboBox1->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the
            // signal is emitted here as a user's choice would.
            Q_EMIT statistics->ComboBox1->activated(index);
            afterNextPaint(statistics->ListViewStatistics->viewport(), [clock, statistics] {
                clock->report("statistics grouping", statistics->ListViewStatistics->model()->rowCount());
                quit();
            });
        });
    });
    // Started just before the trigger, so "statistics window shown" includes opening the window.
    clock->start();
    window.actions().mnuMainStatistics->trigger();
}

// The first title of the first category clicked, as a user does; its first
// volume shows in the preview, which loads the browser module and starts the
// browser engine.
void measurePreview(MainWindow& window)
{
    auto clock = std::make_shared<StepClock>();
    WebPane* preview = window.preview();
    // Connected before the selection, so a preview that is shown at once is still caught.
    QObject::connect(preview, &WebPane::pageShown, preview, [clock, preview](bool ok) {
        // failure() is checked for null before its text is read.
        if (!ok && preview->failure())
            std::fprintf(stderr, "measured preview: %s\n", qPrintable(preview->failure()->text()));
        clock->report(ok ? "first preview" : "first preview (failed)");
        quit();
    });
    clock->start();
    QTreeView* tree = window.pages()->TreeViewKategorie;
    tree->setCurrentIndex(tree->model()->index(0, 0));
    QTreeView* titles = window.pages()->ListViewBase;
    // Column 1 of the first row is selected, not column 0.
    titles->setCurrentIndex(titles->model()->index(0, 1));
}

}  // namespace

std::function<void()> actionAfterShown(MainWindow& window)
{
    // "search:" is 7 characters and "stats:" 6, hence mid(7) and mid(6); "search:Foo" gives the
    // title "Foo".
    const QString request = qEnvironmentVariable("QUILLERY_MEASURE");
    if (request.startsWith(QLatin1String("search:")))
        return [&window, title = request.mid(7)] { measureSearch(window, title); };
    if (request == QLatin1String("preview"))
        return [&window] { measurePreview(window); };
    bool isNumber = false;
    // Parsed for every request, but used only when the "stats:" prefix also matches; "stats:12"
    // gives item 12, and "stats:x" fails isNumber and falls through to the unknown-request
    // message.
    const int item = request.mid(6).toInt(&isNumber);
    if (request.startsWith(QLatin1String("stats:")) && isNumber)
        return [&window, item] { measureStatistics(window, item); };
    if (!request.isEmpty())
        std::fprintf(stderr, "QUILLERY_MEASURE: unknown action %s\n", qPrintable(request));
    // Returned for an empty request too, so the program always quits after the first paint.
    return quit;
}

}  // namespace quillery::gui
