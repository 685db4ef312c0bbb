#pragma once
// The chart page of the statistics window: the table's counts (or one sum
// column) as bars, one per group, in table order — in time order for year
// and year/month items. It follows the table and draws only while shown.

#include "stats/statistics_grouping.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QChartView;

namespace quillery {
class UserMessages;
}

namespace quillery::gui {

class StatisticsChart : public QWidget {
    Q_OBJECT
public:
    // More bars than this cannot be told apart; the first ones are drawn.
    static constexpr int kMostBars = 200;

    StatisticsChart(UserMessages& messages, QWidget* parent = nullptr);

    // The table changed: its groups in table order, the item and the column
    // captions.
    void showGroups(const std::vector<StatisticsGroup>& groups, int item, const QString& itemCaption,
                    const QStringList& columnCaptions);
    // The number of bars drawn (tests and the note under the chart).
    int barCount() const { return bars_; }
    QStringList barLabels() const { return labels_; }
    // The picture as PNG is saved through this; tests answer it themselves.
    using PathChooser = std::function<QString(QWidget* parent)>;
    void setPathChooser(PathChooser chooser) { chooser_ = std::move(chooser); }

    QComboBox* comValue;
    QChartView* chartView;
    QPushButton* btnSavePng;
    QLabel* lblNote;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void savePng();

    UserMessages& messages_;
    std::vector<StatisticsGroup> groups_;
    int item_ = -1;
    QString itemCaption_;
    bool stale_ = true;
    int bars_ = 0;
    QStringList labels_;
    PathChooser chooser_;
};

}  // namespace quillery::gui
