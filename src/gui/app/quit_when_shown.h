#pragma once
// QUILLERY_QUIT_WHEN_SHOWN: a measured start. The program runs its ordinary
// start (splash window, main window, the main load sequence) and quits as
// soon as the loaded main window has been painted once. Such a start neither
// hands over to nor waits on a program already running, so the measurement
// is of this start alone.

#include <QObject>

class QWidget;

namespace quillery::gui {

bool quitWhenShownRequested();

// Quits the application right after `window` is first painted.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_quitting = false;
};

}  // namespace quillery::gui
