#pragma once
// A virtual list over a row list: the model holds record numbers only and
// asks for a cell's text when the view draws it, so a list of tens of
// thousands of volumes makes no object per row. Column 0 is the hidden "NO"
// column with the record number; the others show one item each.

#include "browse/list_columns.h"
#include "collection/record.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>
#include <vector>

namespace quillery::gui {

// The mime type of dragged rows: their record numbers, one per line.
inline QString recordsMimeType() { return QStringLiteral("application/x-quillery-records"); }

class RowListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The text of one cell: the record's item as the list shows it. `row`
    // lets the title list find the row's volume count.
    using CellText = std::function<QString(int row, int record, int item)>;

    explicit RowListModel(CellText cellText, QObject* parent = nullptr);

    void setTable(const RecordTable* table) { table_ = table; }
    // Replaces the rows and redraws every row (rowsReplaced follows).
    void setRows(std::vector<int> rows);
    const std::vector<int>& rows() const { return rows_; }
    std::vector<int>& mutableRows() { return rows_; }
    // Redraws every row after the rows were changed in place (sorting).
    void rowsChanged();
    // The record number of a row; -1 outside the list.
    int recordAt(int row) const;

    void setColumns(const QList<ListColumn>& columns);
    const QList<ListColumn>& columns() const { return columns_; }
    int itemOfColumn(int column) const { return column >= 0 && column < columns_.size() ? columns_[column].item : 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Dragged rows travel as their record numbers.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

Q_SIGNALS:
    // New rows, as opposed to the same rows in another order.
    void rowsReplaced();

private:
    CellText cellText_;
    const RecordTable* table_ = nullptr;
    std::vector<int> rows_;
    QList<ListColumn> columns_;
};

}  // namespace quillery::gui
