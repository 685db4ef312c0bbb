#pragma once
// The items the statistics can group by, in the order the item chooser and
// the dialog "表示集計項目" list them, with their captions.
//
// A year item groups by the date's year; a year/month item (the month item
// number of a date) groups by the date's year and month.

#include "collection/item_names.h"

#include <QString>
#include <span>

namespace quillery {

std::span<const int> statisticsItems();
bool isStatisticsItem(int item);

// True for the month item numbers that stand for a date's year and month.
bool isYearMonthStatisticsItem(int item);
// True for the date year items.
bool isYearStatisticsItem(int item);

// The item's display name; a date adds "－年" or "－年月".
QString statisticsItemCaption(const ItemNames& names, int item);

// The author item counted with `item` when authors 1 and 2 are taken
// together (6 with 8, 7 with 9 and back); -1 for any other item.
int partnerAuthorItem(int item);

}  // namespace quillery
