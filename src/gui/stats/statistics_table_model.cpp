/*
 * Turns the statistics groups into a flat table model with one row per group and
 * kStatisticsColumns columns. The cell text comes from statisticsCellText using units derived from
 * the item names. setNames changes the captions and units; setGroups replaces the rows with a full
 * reset.
 */
#include "stats/statistics_table_model.h"

namespace quillery::gui {

void StatisticsTableModel::setNames(const ItemNames& names)
{
    captions_ = statisticsColumnCaptions(names);
    units_ = StatisticsUnits::from(names);
    // Captions and units are both derived from the item names; views are told that the whole
    // header row changed.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kStatisticsColumns - 1);
}

void StatisticsTableModel::setGroups(std::vector<StatisticsGroup> groups)
{
    // The reset brackets the swap so views drop their old row indexes before the vector changes.
    beginResetModel();
    groups_ = std::move(groups);
    endResetModel();
}

int StatisticsTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no rows or columns below it.
    return parent.isValid() ? 0 : int(groups_.size());
}

int StatisticsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kStatisticsColumns;
}

QVariant StatisticsTableModel::data(const QModelIndex& index, int role) const
{
    // A row past the vector's end gives an empty value rather than reading out of range.
    if (!index.isValid() || size_t(index.row()) >= groups_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return statisticsCellText(groups_[size_t(index.row())], index.column(), units_);
    // Every column but the item column 0 holds numbers, so those are right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant StatisticsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty caption for a section outside the list.
    return captions_.value(section);
}

}  // namespace quillery::gui
