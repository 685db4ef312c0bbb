#include "app/status_panels.h"

#include <QLabel>
#include <QResizeEvent>

namespace quillery::gui {

// A panel whose text has one part that gives way: the middle part is cut to
// the panel's width, the parts around it stay whole.
class CuttingLabel : public QLabel {
public:
    explicit CuttingLabel(QWidget* parent) : QLabel(parent) {}

    void setParts(const QString& lead, const QString& cuttable, const QString& kept)
    {
        lead_ = lead;
        cuttable_ = cuttable;
        kept_ = kept;
        updateGeometry();
        showFitting();
    }
    QString whole() const { return lead_ + cuttable_ + kept_; }

    QSize sizeHint() const override { return withFrame(textWidth(whole())); }
    // Room for the parts that stay and a cut mark.
    QSize minimumSizeHint() const override
    {
        const int kept = textWidth(lead_ + kept_);
        return withFrame(cuttable_.isEmpty() ? kept : kept + textWidth(QStringLiteral("…")));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        showFitting();
    }

private:
    int textWidth(const QString& text) const { return fontMetrics().horizontalAdvance(text); }
    QSize withFrame(int width) const
    {
        const QMargins m = contentsMargins();
        const int margins = m.left() + m.right() + 2 * margin() + 2 * indent();
        return {width + margins + 2, QLabel::sizeHint().height()};
    }
    void showFitting()
    {
        const int room = contentsRect().width() - 2 * margin() - 2 * indent() - 2 - textWidth(lead_ + kept_);
        const QString cut = fontMetrics().elidedText(cuttable_, Qt::ElideRight, std::max(room, 0));
        QLabel::setText(lead_ + cut + kept_);
    }

    QString lead_;
    QString cuttable_;
    QString kept_;
};

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    // Panel widths follow their usual contents: a stamp, then counts and sums.
    // The collection totals take the width of their text; the detail totals
    // take the rest of the bar and cut the title to keep the figures.
    const int minimumWidths[kCount] = {185, 0, 0, 40, 130, 0};
    for (int i = 0; i < kCount; ++i) {
        if (i == kDetailTotals)
            panels_[i] = detailTotals_ = new CuttingLabel(this);
        else
            panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        // The explicit minimum lets a panel shrink to its usual width when the
        // window is narrow; with room to spare it grows to its whole text.
        if (minimumWidths[i] > 0)
            panels_[i]->setMinimumWidth(minimumWidths[i]);
        addWidget(panels_[i], i == kCount - 1 ? 1 : 0);
    }
}

void StatusPanels::setPanelText(int panel, const QString& text)
{
    if (panel == kDetailTotals)
        return setPanelText(panel, text, QString(), QString());
    if (panel < 0 || panel >= kCount)
        return;
    QLabel* label = panels_[panel];
    label->setText(text);
    // A long text must not widen the window; cut off, it is still readable.
    label->setToolTip(text);
}

void StatusPanels::setPanelText(int panel, const QString& lead, const QString& cuttable, const QString& kept)
{
    if (panel != kDetailTotals)
        return setPanelText(panel, lead + cuttable + kept);
    detailTotals_->setParts(lead, cuttable, kept);
    detailTotals_->setToolTip(detailTotals_->whole());
}

QString StatusPanels::panelText(int panel) const
{
    if (panel == kDetailTotals)
        return detailTotals_->whole();
    return panel >= 0 && panel < kCount ? panels_[panel]->text() : QString();
}

}  // namespace quillery::gui
