#include "exchange/wait_window_services.h"

#include "app/stop_flag.h"
#include "exchange/wait_window.h"

#include <QApplication>
#include <QPointer>

namespace quillery::gui {
namespace {

QPointer<WaitWindow>& latestWindow()
{
    static QPointer<WaitWindow> window;
    return window;
}

}  // namespace

WaitWindow* currentWaitWindow()
{
    return latestWindow().data();
}

void WaitWindowView(const QString& caption, QWidget* owner)
{
    // A window left open by an earlier run would otherwise linger with no
    // way to reach it.
    if (WaitWindow* earlier = currentWaitWindow())
        earlier->dismiss();
    if (!owner)
        owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    auto* window = new WaitWindow(caption, owner);
    latestWindow() = window;
    // Once closed in any way the window no longer counts, even before Qt
    // gets round to deleting it.
    QObject::connect(window, &QDialog::finished, window, [window] {
        if (latestWindow() == window)
            latestWindow() = nullptr;
    });
    window->show();
    QCoreApplication::processEvents();
    processStopFlag().clear();
}

bool WaitBarView(qint64 current, qint64 maximum)
{
    WaitWindow* window = currentWaitWindow();
    if (!window)
        return false;
    window->showCount(current, maximum);
    QCoreApplication::processEvents();
    return true;
}

void WaitWindowClose()
{
    QCoreApplication::processEvents();
    if (WaitWindow* window = currentWaitWindow()) {
        latestWindow() = nullptr;
        window->dismiss();
    }
}

}  // namespace quillery::gui
