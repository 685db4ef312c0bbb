#include "common/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace quillery::gui {

QRect keptOnScreen(QRect wanted, const QRect& available, int titleBar)
{
    const QRect area = available.adjusted(0, titleBar, 0, 0);
    wanted.setSize(wanted.size().boundedTo(area.size()));
    const int left = std::clamp(wanted.left(), area.left(), area.right() + 1 - wanted.width());
    const int top = std::clamp(wanted.top(), area.top(), area.bottom() + 1 - wanted.height());
    wanted.moveTo(left, top);
    return wanted;
}

namespace {

// The height of the title bar above a window's inside: as the window
// manager draws it for the parent window when that one shows, else the
// style's guess.
int titleBarHeight(const QWidget& window)
{
    int height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    if (const QWidget* parent = window.parentWidget(); parent && parent->isVisible())
        height = std::max(height, parent->geometry().top() - parent->frameGeometry().top());
    return height;
}

}  // namespace

void placeWindow(QWidget& window, const QRect& wanted)
{
    QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.setGeometry(wanted);
        return;
    }
    window.setGeometry(keptOnScreen(wanted, screen->availableGeometry(), titleBarHeight(window)));
}

}  // namespace quillery::gui
