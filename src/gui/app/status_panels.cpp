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
        const int margins = m.left() + m.right() + 2 * frameWidth() + 2 * margin() + 2 * indent();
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
    // The collection totals and the detail totals cut their captions or the
    // title to keep their figures, so a large collection's sums or a long
    // title never widen the window the user sized; the detail totals take
    // the rest of the bar.
    const int minimumWidths[kCount] = {185, 0, 0, 40, 130, 0};
    for (int i = 0; i < kCount; ++i) {
        panels_[i] = new CuttingLabel(this);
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
    setPanelText(panel, QString(), text, QString());
}

void StatusPanels::setPanelText(int panel, const QString& lead, const QString& cuttable, const QString& kept)
{
    if (panel < 0 || panel >= kCount)
        return;
    panels_[panel]->setParts(lead, cuttable, kept);
    // Cut off, the whole text is still readable.
    panels_[panel]->setToolTip(panels_[panel]->whole());
}

QString StatusPanels::panelText(int panel) const
{
    return panel >= 0 && panel < kCount ? panels_[panel]->whole() : QString();
}

}  // namespace quillery::gui
