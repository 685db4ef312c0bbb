/*
 * Maps view rows to record numbers held in rows_ and columns to items held in columns_. data()
 * asks the cell text callback only for display and tooltip text of rows whose record lies inside
 * the set table. The row list is replaced through setRows, or changed in place through mutableRows
 * followed by rowsChanged. Dragging sends the dragged rows' record numbers.
 */
#include "browse/row_list_model.h"

#include <QMimeData>
#include <QSet>

namespace quillery::gui {

RowListModel::RowListModel(CellText cellText, QObject* parent)
    : QAbstractTableModel(parent), cellText_(std::move(cellText))
{
    // Until setColumns is called, the model has only the NO column.
    columns_.append({0, QStringLiteral("NO"), 0, 0});
}

void RowListModel::setRows(std::vector<int> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    // Emitted after the reset, so listeners already see the new rows.
    Q_EMIT rowsReplaced();
}

void RowListModel::rowsChanged()
{
    // A reset with no change to the data makes the view re-read every row after an in-place
    // reorder.
    beginResetModel();
    endResetModel();
}

int RowListModel::recordAt(int row) const
{
    return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)] : -1;
}

void RowListModel::setColumns(const QList<ListColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RowListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    const int record = recordAt(index.row());
    // Returns no data for a row outside the list, when no table is set, or when a record lies
    // beyond the table's size.
    if (record < 0 || !table_ || size_t(record) >= table_->size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const int item = itemOfColumn(index.column());
        // Item 0 shows the record number; itemOfColumn also returns 0 for an unknown column, so
        // such a column shows the record number too.
        return item == 0 ? QString::number(record) : cellText_(index.row(), record, item);
    }
    default:
        return {};
    }
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    return {};
}

Qt::ItemFlags RowListModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList RowListModel::mimeTypes() const
{
    return {recordsMimeType()};
}

QMimeData* RowListModel::mimeData(const QModelIndexList& indexes) const
{
    // The view passes one index per cell, so selecting 2 rows of 5 columns gives 10 indexes; the
    // set reduces them to 2 record lines, in first-seen order.
    QSet<int> seen;
    QStringList records;
    for (const QModelIndex& index : indexes)
        if (!seen.contains(index.row())) {
            seen.insert(index.row());
            records.append(QString::number(recordAt(index.row())));
        }
    auto* data = new QMimeData;
    // The record numbers are joined one per line and sent as UTF-8 under the records mime type.
    data->setData(recordsMimeType(), records.join(u'\n').toUtf8());
    return data;
}

}  // namespace quillery::gui
