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

QuitWhenShown::QuitWhenShown(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

bool QuitWhenShown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_quitting) {
        m_quitting = true;
        // After this paint has been flushed to the screen.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quillery::gui
