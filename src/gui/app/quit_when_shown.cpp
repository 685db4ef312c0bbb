/*
 * Runs a callback, which quits the application by default, once its window is first painted, by
 * filtering that window's events; a non-empty QUILLERY_QUIT_WHEN_SHOWN asks for it.
 */
#include "app/quit_when_shown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quillery::gui {

bool quitWhenShownRequested()
{
    return !qEnvironmentVariableIsEmpty("QUILLERY_QUIT_WHEN_SHOWN");
}

QuitWhenShown::QuitWhenShown(QWidget* window, std::function<void()> then) : QObject(window), m_then(std::move(then))
{
    if (!m_then)
        m_then = [] { QCoreApplication::quit(); };
    window->installEventFilter(this);
}

bool QuitWhenShown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_quitting) {
        // Set first so that later paints schedule nothing more.
        m_quitting = true;
        // After this paint has been flushed to the screen.
        QTimer::singleShot(0, this, m_then);
    }
    // The base filter returns false, so every event still reaches the window.
    return QObject::eventFilter(watched, event);
}

}  // namespace quillery::gui
