#pragma once
// The column sets of the four lists, built from the list layout settings and
// captioned with the current item names: first the hidden "NO" column (width
// 0, item 0), then one column per switched-on entry in the fixed order. The
// bulk-registration list always has its nine columns.
//
// Offers: the fixed item order of each list's switches, building a column
// set, and storing the widths of a shown column set back into the settings.

#include "browse/item_list_settings.h"
#include "collection/item_names.h"

#include <QList>
#include <QString>
#include <vector>

namespace quillery {

struct ListColumn {
    int item = 0;     // the tag: the item the column shows and sorts by
    QString caption;
    int width = 0;
    int switchKey = 0;  // 1-based key of its switch and width; 0 for "NO"
};

struct ColumnSet {
    QList<ListColumn> columns;  // index 0 is "NO"
    QList<int> order;           // display position -> column index (as stored)

    std::vector<int> tags() const;
};

// The items of the switches 1..n of a list, in key order: 14 for the title
// list, 39 for the detail and find lists, 9 for the bulk-registration list.
const std::vector<int>& switchItems(ListKind list);

ColumnSet buildColumnSet(ListKind list, const ItemListSettings& settings, const ItemNames& names,
                         const QList<int>& storedOrder = {});

// Stores the widths of the shown columns (by column index, "NO" included)
// under their width keys; hidden columns keep theirs.
void storeColumnWidths(ItemListSettings& settings, ListKind list, const ColumnSet& set,
                       const QList<int>& widthsByColumn);

}  // namespace quillery
