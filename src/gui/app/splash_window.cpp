/*
 * Builds a frameless, always-on-top splash window with three centred labels, and shows it at once,
 * painted before control returns to the caller.
 */
#include "app/splash_window.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace quillery::gui {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Quillery"));
    setAutoFillBackground(true);
    auto* title = new QLabel(QStringLiteral("Quillery"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    title->setFont(big);
    auto* loading = new QLabel(QStringLiteral("読み込み中・・・"), this);
    auto* wait = new QLabel(QStringLiteral("しばらくお待ちください"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    for (QLabel* label : {title, loading, wait}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // At least 320 by 160, or larger when the labels need more room.
    setFixedSize(sizeHint().expandedTo(QSize(320, 160)));
}

void SplashWindow::showNow()
{
    // Without a primary screen the window keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // The paint happens now, and processEvents lets the window system show it without handling
    // user input.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace quillery::gui
