/*
 * Reads and writes the statistics window's settings through IniFile, one function pair per group
 * of keys. Every read falls back to a default when its key is missing, so a fresh Setting.ini
 * gives the struct's defaults, no sort, every item offered, every column shown and widths of 80.
 * Keys for items and columns are built by appending a number to a fixed name, or are the number
 * alone.
 */
#include "stats/statistics_settings.h"

#include "stats/statistics_items.h"

namespace quillery {
namespace {

constexpr char16_t kSection[] = u"Statistics Setting";
constexpr char16_t kShown[] = u"sStatistic";
constexpr char16_t kWidths[] = u"wStatistics";
constexpr int kDefaultColumnWidth = 80;

// For example numbered(u"ShowItem", 14) gives "ShowItem14".
QString numbered(QStringView key, int n) { return key.toString() + QString::number(n); }

}  // namespace

StatisticsWindowSettings readStatisticsWindowSettings(const IniFile& ini)
{
    StatisticsWindowSettings s;
    // Each read passes the struct's own default, so a missing key keeps it.
    s.top = ini.readInteger(kSection, u"TOP", s.top);
    s.left = ini.readInteger(kSection, u"Left", s.left);
    s.width = ini.readInteger(kSection, u"Width", s.width);
    s.height = ini.readInteger(kSection, u"Height", s.height);
    s.maxSize = ini.readBool(kSection, u"MaxSize", s.maxSize);
    s.autItemSort = ini.readBool(kSection, u"AutItemSort", s.autItemSort);
    s.author = ini.readBool(kSection, u"Author", s.author);
    s.purachase = ini.readBool(kSection, u"Purachase", s.purachase);
    s.read = ini.readBool(kSection, u"Read", s.read);
    s.space = ini.readBool(kSection, u"Space", s.space);
    s.item = ini.readInteger(kSection, u"Item", s.item);
    return s;
}

void writeStatisticsWindowSettings(IniFile& ini, const StatisticsWindowSettings& s)
{
    // While maximised the geometry keys are left as they were, so the last normal position and
    // size survive for the next start.
    if (!s.maxSize) {
        ini.writeInteger(kSection, u"TOP", s.top);
        ini.writeInteger(kSection, u"Left", s.left);
        ini.writeInteger(kSection, u"Width", s.width);
        ini.writeInteger(kSection, u"Height", s.height);
    }
    ini.writeBool(kSection, u"MaxSize", s.maxSize);
    ini.writeBool(kSection, u"AutItemSort", s.autItemSort);
    ini.writeBool(kSection, u"Author", s.author);
    ini.writeBool(kSection, u"Purachase", s.purachase);
    ini.writeBool(kSection, u"Read", s.read);
    ini.writeBool(kSection, u"Space", s.space);
    ini.writeInteger(kSection, u"Item", s.item);
}

int readStatisticsSort(const IniFile& ini, bool perItem, int item)
{
    // 0 when nothing is stored, which the sort state reads as no sort.
    return ini.readInteger(kSection, perItem ? numbered(u"Sort", item) : QStringLiteral("Sort"), 0);
}

void writeStatisticsSort(IniFile& ini, bool perItem, int item, int sort)
{
    ini.writeInteger(kSection, perItem ? numbered(u"Sort", item) : QStringLiteral("Sort"), sort);
}

// Defaults to true, so an item never hidden is offered.
bool readShowItem(const IniFile& ini, int item) { return ini.readBool(kSection, numbered(u"ShowItem", item), true); }

void writeShowItem(IniFile& ini, int item, bool shown) { ini.writeBool(kSection, numbered(u"ShowItem", item), shown); }

std::vector<int> offeredStatisticsItems(const IniFile& ini)
{
    std::vector<int> offered;
    for (int item : statisticsItems())
        if (readShowItem(ini, item))
            offered.push_back(item);
    return offered;
}

StatisticsColumnsShown readStatisticsColumnsShown(const IniFile& ini)
{
    // Column 0 is never read or written and stays true; keys "1" to "4" cover the rest.
    StatisticsColumnsShown shown{true, true, true, true, true};
    for (int c = 1; c < kStatisticsColumns; ++c)
        shown[size_t(c)] = ini.readBool(kShown, QString::number(c), true);
    return shown;
}

void writeStatisticsColumnsShown(IniFile& ini, const StatisticsColumnsShown& shown)
{
    for (int c = 1; c < kStatisticsColumns; ++c)
        ini.writeBool(kShown, QString::number(c), shown[size_t(c)]);
}

StatisticsColumnWidths readStatisticsColumnWidths(const IniFile& ini)
{
    StatisticsColumnWidths widths{};
    // All five columns, including column 0, have a stored width.
    for (int c = 0; c < kStatisticsColumns; ++c)
        widths[size_t(c)] = ini.readInteger(kWidths, QString::number(c), kDefaultColumnWidth);
    return widths;
}

// Stores one column's width on its own, under the column number as key.
void writeStatisticsColumnWidth(IniFile& ini, int column, int width)
{
    ini.writeInteger(kWidths, QString::number(column), width);
}

}  // namespace quillery
