#include "app/status_panels.h"

#include <QLabel>

namespace quillery::gui {

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    // Panel widths follow their usual contents: a stamp, then counts and sums.
    const int minimumWidths[kCount] = {190, 90, 90, 90, 160, 160};
    for (int i = 0; i < kCount; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setMinimumWidth(minimumWidths[i]);
        panels_[i]->setProperty("usualWidth", minimumWidths[i]);
        addWidget(panels_[i], i == kCount - 1 ? 1 : 0);
    }
}

void StatusPanels::setPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= kCount)
        return;
    QLabel* label = panels_[panel];
    label->setText(text);
    // A panel is as wide as its text, never narrower than its usual width.
    const int needed = label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() + 12;
    label->setMinimumWidth(qMax(needed, label->property("usualWidth").toInt()));
}

QString StatusPanels::panelText(int panel) const
{
    return panel >= 0 && panel < kCount ? panels_[panel]->text() : QString();
}

}  // namespace quillery::gui
