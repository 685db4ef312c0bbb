#pragma once
// The stable item sort that orders volumes in the tree and in every list:
// by one item, "up" or "down", in the display or grouping form. Equal keys
// keep their order, so sorting by several keys one after the other, the least
// significant first, orders by all of them together.
//
// The comparison: for item 5, two integer keys compare by value and two
// non-integer keys count as equal; otherwise (and for item 5 with one integer
// key) integers of items 5 and 20 are written with at least five digits,
// zero-padded, and the texts compare with the program's collation
// (collection/text_collation.h: letter case ignored, width and kana type
// kept apart). Keys are computed once per sort (each distinct text collated
// once), never per comparison.

#include "collection/item_text.h"

#include <QString>
#include <vector>

namespace quillery {

// `refs` holds record numbers into `table`. An unknown item number (such as
// -1) or a direction other than "up" and "down" leaves the order unchanged.
void ItemSort(const RecordTable& table, std::vector<int>& refs, int item, const QString& direction,
              ItemForm form = ItemForm::Display);

// An integer as the sort reads one: the whole text, leading blanks and a sign
// allowed; the empty text is not an integer.
bool parseSortInteger(QStringView text, qint64& value);

// What one text contributes to the comparisons.
struct ItemSortKey {
    bool isInteger = false;
    qint64 integer = 0;
    int rank = 0;  // collation rank of the (padded) text: equal texts, equal ranks
};

// The keys of `texts` (the item's values, in any order) as the sort of
// `item` compares them.
std::vector<ItemSortKey> itemSortKeys(const std::vector<QString>& texts, int item);

// The merge sort over precomputed keys: `keyOf[ref]` is the key of the ref
// (refs are indices into keyOf, e.g. record numbers).
void sortByItemKeys(std::vector<int>& refs, const std::vector<ItemSortKey>& keyOf, int item, bool up);

// The same where many refs share a text: `keyOf[textOf[ref]]` is the key of
// the ref (keyOf holds the keys of the distinct texts).
void sortByItemKeys(std::vector<int>& refs, const std::vector<ItemSortKey>& keyOf, const std::vector<int>& textOf,
                    int item, bool up);

}  // namespace quillery
