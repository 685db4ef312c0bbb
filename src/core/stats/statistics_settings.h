#pragma once
// The statistics window's settings in the program-wide Setting.ini: section
// "Statistics Setting" (window, check boxes, item, sorts, offered items),
// "sStatistic" (columns 1 to 4 shown) and "wStatistics" (column widths).

#include "settings/ini_file.h"
#include "stats/statistics_grouping.h"
#include "stats/statistics_table.h"

#include <array>
#include <vector>

namespace quillery {

struct StatisticsWindowSettings {
    int top = 40;
    int left = 40;
    int width = 500;
    int height = 420;
    bool maxSize = false;
    bool autItemSort = false;  // "項目ごとｿｰﾄ自動保存"
    bool author = false;
    bool purachase = false;
    bool read = false;
    bool space = false;
    int item = 0;
};

StatisticsWindowSettings readStatisticsWindowSettings(const IniFile& ini);
// A maximised window stores only MaxSize; otherwise its position and size
// with MaxSize false.
void writeStatisticsWindowSettings(IniFile& ini, const StatisticsWindowSettings& s);

// The sort state: under "Sort" + the item number when sorts are kept per
// item, else under "Sort".
int readStatisticsSort(const IniFile& ini, bool perItem, int item);
void writeStatisticsSort(IniFile& ini, bool perItem, int item, int sort);

// Whether the item chooser offers `item` ("ShowItem" + number).
bool readShowItem(const IniFile& ini, int item);
void writeShowItem(IniFile& ini, int item, bool shown);
// The offered items in chooser order.
std::vector<int> offeredStatisticsItems(const IniFile& ini);

StatisticsColumnsShown readStatisticsColumnsShown(const IniFile& ini);
void writeStatisticsColumnsShown(IniFile& ini, const StatisticsColumnsShown& shown);

using StatisticsColumnWidths = std::array<int, kStatisticsColumns>;
StatisticsColumnWidths readStatisticsColumnWidths(const IniFile& ini);
void writeStatisticsColumnWidth(IniFile& ini, int column, int width);

}  // namespace quillery
