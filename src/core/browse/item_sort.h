#pragma once
// The stable item sort that orders volumes in the tree and in every list:
// by one item, "up" or "down", in the display or grouping form. Equal keys
// keep their order, so sorting by several keys one after the other, the least
// significant first, orders by all of them together.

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

}  // namespace quillery
