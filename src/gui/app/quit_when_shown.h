#pragma once
// QUILLERY_QUIT_WHEN_SHOWN: a measured start. The program runs its ordinary
// start (splash window, main window, the main load sequence) and quits as
// soon as the loaded main window has been painted once. Such a start neither
// hands over to nor waits on a program already running, so the measurement
// is of this start alone. QUILLERY_MEASURE (measured_action.h) times one
// user action after the window is shown instead of quitting at once.

#include <QObject>
#include <functional>

class QWidget;

namespace quillery::gui {

bool quitWhenShownRequested();

// Runs `then` (by default: quits the application) right after `window` is
// first painted.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget* window, std::function<void()> then = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_then;
    bool m_quitting = false;
};

}  // namespace quillery::gui
