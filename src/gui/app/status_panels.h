#pragma once
// The status bar's six panels: 0 the collection stamp, the others the totals
// and counts of the lists.

#include <QStatusBar>

class QLabel;

namespace quillery::gui {

class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kCount = 6;
    explicit StatusPanels(QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

private:
    QLabel* panels_[kCount];
};

}  // namespace quillery::gui
