#pragma once
// Placing a window that comes back where it was closed. Positions are those
// of the window's inside (QWidget::geometry): the frame the window manager
// adds around it is not known before the window shows, and a position that
// mixed the two would move the window by the frame at every opening.

#include <QRect>

class QWidget;

namespace quillery::gui {

// `wanted` moved into `available`, shrunk where it is larger, with
// `titleBar` pixels left above it for the frame's title bar: the window can
// always be grabbed and moved.
QRect keptOnScreen(QRect wanted, const QRect& available, int titleBar);

// Gives `window` the inside `wanted`, kept on the screen it mostly lies on
// (the primary screen when none). Call before the window is shown.
void placeWindow(QWidget& window, const QRect& wanted);

}  // namespace quillery::gui
