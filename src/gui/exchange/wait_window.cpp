/*
 * Builds the wait window and keeps its bar and count label in step with a run's progress. dismiss
 * hides and frees it quietly. reject, reached by the stop button, Escape or the close box, first
 * sets the process stop flag, so the run can see it and end.
 */
#include "exchange/wait_window.h"

#include "app/stop_flag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quillery::gui {

int waitBarPercent(qint64 current, qint64 maximum)
{
    if (maximum <= 0)
        return 0;
    // Clamping first keeps the result within 0 to 100 for a current below 0 or above maximum. For
    // example, 29 of 100 gives 2900 / 100 = 29, and 150 of 100 gives 100.
    return int(std::clamp<qint64>(current, 0, maximum) * 100 / maximum);
}

WaitWindow::WaitWindow(const QString& caption, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("処理中") : caption);
    setModal(false);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* message = new QLabel(QStringLiteral("しばらくお待ちください"), this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    LabelCount = new QLabel(QStringLiteral("-/-"), this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    LabelCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BtnStop = new QPushButton(QStringLiteral("中止(&X)"), this);
    BtnStop->setObjectName(QStringLiteral("BtnStop"));
    BtnStop->setAutoDefault(false);
    connect(BtnStop, &QPushButton::clicked, this, &WaitWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnStop);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(message);
    layout->addWidget(bar_);
    layout->addWidget(LabelCount);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void WaitWindow::showCount(qint64 current, qint64 maximum)
{
    // The bar and label keep what they showed before, such as the initial "-/-".
    if (maximum <= 0)
        return;
    bar_->setValue(waitBarPercent(current, maximum));
    LabelCount->setText(QString::number(current) + u'/' + QString::number(maximum));
}

void WaitWindow::dismiss()
{
    hide();
    // deleteLater leaves the freeing to the event loop, so the window stays usable until control
    // returns there.
    deleteLater();
}

// Every way of closing the window asks the run to stop.
void WaitWindow::reject()
{
    // The flag is set before the dialog closes, so the run sees it on its next check.
    processStopFlag().set();
    QDialog::reject();
    deleteLater();
}

}  // namespace quillery::gui
