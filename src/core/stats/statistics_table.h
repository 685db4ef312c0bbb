#pragma once
// The statistics table: five columns (group value, volumes, pages, list
// price, purchase price), its sort state and the texts the window shows.
//
// The sort state is 0 for none, +k for ascending and -k for descending on
// column k - 1. The group value sorts with the collation of the lists; the
// numbers sort by value, however many digits they have.

#include "collection/item_names.h"
#include "stats/statistics_grouping.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace quillery {

constexpr int kStatisticsColumns = 5;
// Columns 1 to 4 may be hidden; column 0 always shows.
using StatisticsColumnsShown = std::array<bool, kStatisticsColumns>;

// The state after a click on `column`: the sorted column flips its
// direction, another column sorts ascending.
int clickStatisticsSort(int sort, int column);

// Sorts stably by the state; 0 or a state naming no column leaves the order.
void sortStatisticsGroups(std::vector<StatisticsGroup>& groups, int sort);

// The column captions: "集計項目" and the display names of the totals
// caption, the page, list price and purchase price items.
QStringList statisticsColumnCaptions(const ItemNames& names);

// The units the number columns are shown with.
struct StatisticsUnits {
    QString volume;    // "冊"
    QString page;      // "P"
    QString currency;  // "円"
    static StatisticsUnits from(const ItemNames& names);
};

// A cell as shown: the count in decimal with the volume unit, the sums as
// "#,##0" with their unit.
QString statisticsCellText(const StatisticsGroup& group, int column, const StatisticsUnits& units);

// The saved file's text: a header line of the shown columns' captions, then
// one line per group with the shown cells, each line in the comma-text
// encoding, CR LF after every line.
QString statisticsFileText(const std::vector<StatisticsGroup>& groups, const StatisticsColumnsShown& shown,
                           const ItemNames& names);

}  // namespace quillery
