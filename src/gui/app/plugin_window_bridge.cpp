/*
 * Lets plug-in workers reach the main window on any thread. Each PluginWindow call is wrapped in
 * onWindowThread, which runs the work directly on the window's thread or otherwise blocks the
 * caller until the window's thread has run it. The calls read or change the window's widgets, its
 * record table and its wait window. letEventsRun alone has no effect off the window's thread.
 */
#include "app/plugin_window_bridge.h"

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "exchange/record_file_writer.h"
#include "exchange/inport.h"
#include "exchange/wait_window.h"
#include "exchange/wait_window_progress.h"
#include "exchange/wait_window_services.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QThread>

namespace quillery::gui {

MainPluginWindow::MainPluginWindow(MainWindow& window) : window_(window) {}

template <typename Work>
auto MainPluginWindow::onWindowThread(Work work) -> decltype(work())
{
    using Result = decltype(work());
    // Called on the window's own thread, the work runs directly, since a blocking queued call to
    // one's own thread would never return.
    if (QThread::currentThread() == thread())
        return work();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
    } else {
        // Result must be default-constructible; the lambda may write it by reference because the
        // caller is blocked until it has run.
        Result result{};
        QMetaObject::invokeMethod(this, [&] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

void MainPluginWindow::reload()
{
    onWindowThread([this] { window_.Load(); });
}

std::optional<RecordTable> MainPluginWindow::searchResultRecords()
{
    // Copied on the window's thread: the table and the list change there.
    return onWindowThread([this]() -> std::optional<RecordTable> {
        // No rows means there is no search result, and the plug-in gets no table rather than an
        // empty one.
        const std::optional<std::vector<int>> rows = window_.browser()->searchResultRows();
        if (!rows)
            return std::nullopt;
        return recordsInOrder(window_.store().table(), *rows);
    });
}

void MainPluginWindow::importRecordFile(const QString& path)
{
    onWindowThread([&] {
        // The progress object lives only for this import, on the window's thread.
        WaitWindowProgress progress(&window_);
        const ImportOutcome done = window_.importForPlugin(path, progress);
        if (done.written)
            window_.Load();
    });
}

bool MainPluginWindow::takeBulkCode(const QString& code)
{
    return onWindowThread([&] {
        QPlainTextEdit* list = window_.pages()->txtISBNLump;
        // Lines are compared ignoring case; only the first match is removed, and true means the
        // code was found and taken.
        QStringList lines = list->toPlainText().split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].compare(code, Qt::CaseInsensitive) != 0)
                continue;
            lines.removeAt(i);
            list->setPlainText(lines.join(u'\n'));
            window_.showBulkCodeProgress();
            return true;
        }
        return false;
    });
}

void MainPluginWindow::appendBulkCodes(const QStringList& codes)
{
    onWindowThread([&] {
        // Each code is appended as its own line.
        for (const QString& code : codes)
            window_.pages()->txtISBNLump->appendPlainText(code);
    });
}

void MainPluginWindow::showBulkPage()
{
    onWindowThread([this] {
        MainPages* pages = window_.pages();
        pages->setCurrentWidget(pages->TabSheetDownload);
        pages->downloadPages->setCurrentWidget(pages->TabSheetDLISBN);
    });
}

void MainPluginWindow::warning(const QString& text)
{
    onWindowThread([&] { window_.messages().warning(text); });
}

void MainPluginWindow::openWaitWindow(const QString& caption)
{
    onWindowThread([&] { WaitWindowView(caption, &window_); });
}

bool MainPluginWindow::showWaitProgress(qint64 current, qint64 maximum)
{
    return onWindowThread([&] { return WaitBarView(current, maximum); });
}

void MainPluginWindow::closeWaitWindow()
{
    onWindowThread([] { WaitWindowClose(); });
}

void MainPluginWindow::letEventsRun()
{
    // processEvents only runs the calling thread's events, so from a lookup thread nothing is
    // done.
    if (QThread::currentThread() == thread())
        QCoreApplication::processEvents();
}

}  // namespace quillery::gui
