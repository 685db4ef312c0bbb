#include "app/status_panels.h"

#include <QLabel>

namespace quillery::gui {

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    // Panel widths follow their usual contents: a stamp, then counts and sums.
    const int minimumWidths[kCount] = {185, 125, 165, 40, 130, 60};
    for (int i = 0; i < kCount; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        // The explicit minimum lets a panel shrink to its usual width when the
        // window is narrow; with room to spare it grows to its whole text.
        panels_[i]->setMinimumWidth(minimumWidths[i]);
        addWidget(panels_[i], i == kCount - 1 ? 1 : 0);
    }
}

void StatusPanels::setPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= kCount)
        return;
    QLabel* label = panels_[panel];
    label->setText(text);
    // A long text must not widen the window; cut off, it is still readable.
    label->setToolTip(text);
}

QString StatusPanels::panelText(int panel) const
{
    return panel >= 0 && panel < kCount ? panels_[panel]->text() : QString();
}

}  // namespace quillery::gui
