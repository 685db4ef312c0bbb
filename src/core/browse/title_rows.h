#pragma once
// Title rows: one row per title among the volumes of a tree node. A title is
// the volumes that agree, character for character, on the title and on the
// other title identity items whose title-list column is switched on
// (sBase 1..13). The row is the title's first volume in collection order;
// its count is the number of further volumes of the title.
//
// Offers: the identity switches, forming the title rows (one hash lookup per
// volume), the group count text, the detail rows of a title, and writing the
// counts into the records' Count field for tables the caller owns.

#include "browse/captioned_figure.h"
#include "browse/item_list_settings.h"
#include "collection/record.h"

#include <QString>
#include <array>
#include <vector>

namespace quillery {

// Which identity items count: kTitleIdentityItems[i] counts while
// switched[i]; the title (index 0) always does.
struct TitleIdentity {
    std::array<bool, 13> switched{};

    static TitleIdentity fromBaseSwitches(const ItemListSettings& settings);
    // The items that count, in item order.
    std::vector<int> items() const;
    bool sameTitle(const TBase& a, const TBase& b) const;
};

struct TitleRows {
    std::vector<int> rows;      // record numbers of the rows' first volumes
    std::vector<qint32> count;  // parallel to rows: further volumes of the title

    // Count of the row whose record number is `record`; 0 when it is none.
    // A walk over the rows: views read count[row] instead.
    qint32 countOf(int record) const;
};

// The title rows of `volumes` (record numbers, collection order).
TitleRows formTitleRows(const RecordTable& table, const std::vector<int>& volumes,
                        const TitleIdentity& identity);

// Sets Count of every row's record (and leaves other records alone).
void writeTitleCounts(RecordTable& table, const TitleRows& titleRows);

// "グループ件数 ： " and rows + "件".
CaptionedFigure groupCountText(qsizetype rows);

// The detail rows of the title of `record`: the volumes among `candidates`
// (collection order; the selected node's volumes, or every volume) that
// agree with it on the switched-on identity items.
std::vector<int> detailRowsOfTitle(const RecordTable& table, int record, const std::vector<int>& candidates,
                                   const TitleIdentity& identity);
// The same over every volume of the table.
std::vector<int> detailRowsOfTitle(const RecordTable& table, int record, const TitleIdentity& identity);

}  // namespace quillery
