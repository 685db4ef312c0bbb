/*
 * Builds a PrintTable from a tree view. It walks the header in visual order, keeps each shown
 * column except logical column 0 with its caption and pixel width, then reads every model row's
 * display texts for those same columns in that order.
 */
#include "exchange/print_table_from_view.h"

#include <QHeaderView>
#include <QTreeView>

namespace quillery::gui {

PrintTable printTableFromView(const QTreeView& list)
{
    PrintTable table;
    const QAbstractItemModel* model = list.model();
    // Without a model, the table comes back with no columns and no rows.
    if (!model)
        return table;
    const QHeaderView* header = list.header();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Column 0 is the record number the list keeps out of sight.
        if (logical == 0 || header->isSectionHidden(logical))
            continue;
        columns.append(logical);
        table.columns.append({model->headerData(logical, Qt::Horizontal).toString(), header->sectionSize(logical)});
    }
    const int rows = model->rowCount();
    table.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(columns.size());
        // The texts follow the visual order gathered above, so each cell lines up with its
        // caption.
        for (int c : std::as_const(columns))
            cells.append(model->data(model->index(r, c)).toString());
        table.rows.append(cells);
    }
    return table;
}

}  // namespace quillery::gui
