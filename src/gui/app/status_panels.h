#pragma once
// The status bar's six panels: 0 the collection stamp, the others the totals
// and counts of the lists.

#include "browse/captioned_figure.h"

#include <QStatusBar>

namespace quillery::gui {

class CuttingLabel;

class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kCount = 6;
    static constexpr int kDetailTotals = 5;
    explicit StatusPanels(QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    // A text of three parts of which only `cuttable` is shortened ("…") when
    // the panel is too narrow; `lead` and `kept` stay whole, and a panel
    // without a minimum of its own is always wide enough for them.
    void setPanelText(int panel, const QString& lead, const QString& cuttable, const QString& kept);
    // A total whose caption is cut first.
    void setPanelText(int panel, const CaptionedFigure& text) { setPanelText(panel, QString(), text.caption, text.figure); }
    // The whole text of a panel, as set (the panel may show it cut).
    QString panelText(int panel) const;

private:
    CuttingLabel* panels_[kCount];
};

}  // namespace quillery::gui
