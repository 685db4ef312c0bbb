#pragma once
// The statistics table as the list view shows it: one row per group, the
// five columns in their display forms.

#include "collection/item_names.h"
#include "stats/statistics_table.h"

#include <QAbstractTableModel>
#include <vector>

namespace quillery::gui {

class StatisticsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StatisticsTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setNames(const ItemNames& names);
    void setGroups(std::vector<StatisticsGroup> groups);
    const std::vector<StatisticsGroup>& groups() const { return groups_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<StatisticsGroup> groups_;
    QStringList captions_;
    StatisticsUnits units_;
};

}  // namespace quillery::gui
