#pragma once
// The program's one wait window, as plug-ins and the import drive it: open
// it with a caption, move its bar, close it. The latest window opened is
// the one these calls reach.

#include <QString>

class QWidget;

namespace quillery::gui {

class WaitWindow;

// Shows a new wait window over `owner` (the active window when none is
// given), lets pending events run, then clears the stop flag.
void WaitWindowView(const QString& caption, QWidget* owner = nullptr);
// Shows current of maximum and lets pending events run. False when there is
// no wait window (never opened, closed, or stopped by the user).
bool WaitBarView(qint64 current, qint64 maximum);
// Lets pending events run and closes the wait window without asking to stop.
void WaitWindowClose();

// The open wait window, or null.
WaitWindow* currentWaitWindow();

}  // namespace quillery::gui
