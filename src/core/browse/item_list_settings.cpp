/*
 * Reads and writes the list layout file. Every read starts from a default-constructed
 * ItemListSettings and overwrites only the keys present in the file, so anything missing keeps its
 * default. Switches and widths use keys "1".."N" in one section per array, the sort keys use
 * "1".."3" plus a direction key, and column orders use zero-based keys in their own sections. The
 * default widths come from the item that sits at each position of the list's switch items.
 */
#include "browse/item_list_settings.h"

#include "browse/list_columns.h"
#include "collection/item_numbers.h"

namespace quillery {
namespace {

// A missing key passes back the value already in the array, which is why callers fill the array
// with defaults first.
template <size_t N>
void readSwitches(const IniFile& ini, QStringView section, std::array<bool, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        values[i] = ini.readBool(section, QString::number(i + 1), values[i]);
}

template <size_t N>
void readWidths(const IniFile& ini, QStringView section, std::array<int, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        values[i] = ini.readInteger(section, QString::number(i + 1), values[i]);
}

// Every index is written, so the section holds all N keys afterwards.
template <size_t N>
void writeSwitches(IniFile& ini, QStringView section, const std::array<bool, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        ini.writeBool(section, QString::number(i + 1), values[i]);
}

template <size_t N>
void writeWidths(IniFile& ini, QStringView section, const std::array<int, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        ini.writeInteger(section, QString::number(i + 1), values[i]);
}

// A stored key: an item number, or no key for "-1", an empty or a malformed
// value.
InitialSortKeys readSortKeys(const IniFile& ini, QStringView section, const InitialSortKeys& defaults)
{
    InitialSortKeys keys = defaults;
    for (int k = 0; k < 3; ++k) {
        const QString key = QString::number(k + 1);
        // The item changes only when its key exists. A present key that is empty, negative or not
        // a number becomes -1 (no key), not the default; "7" gives item 7, "abc" gives -1.
        if (ini.hasKey(section, key)) {
            const std::optional<int> item = parseIniInteger(ini.readString(section, key).trimmed());
            keys[size_t(k)].item = item && *item >= 0 ? *item : -1;
        }
        // Any direction text other than "down", including a missing key, reads as up.
        const QString direction = ini.readString(section, QStringLiteral("sort%1").arg(k + 1), QStringLiteral("up"));
        keys[size_t(k)].up = direction != u"down";
    }
    return keys;
}

void writeSortKeys(IniFile& ini, QStringView section, const InitialSortKeys& keys)
{
    for (int k = 0; k < 3; ++k) {
        const SortKeySetting& s = keys[size_t(k)];
        // No key is written as an empty value, which readSortKeys reads back as -1.
        ini.writeString(section, QString::number(k + 1), s.item >= 0 ? QString::number(s.item) : QString());
        ini.writeString(section, QStringLiteral("Sort%1").arg(k + 1), s.direction());
    }
}

QString orderSection(ListKind list)
{
    switch (list) {
    case ListKind::Base:
        return QStringLiteral("oBase");
    case ListKind::Details:
        return QStringLiteral("oDetails");
    case ListKind::Find:
        return QStringLiteral("oFind");
    case ListKind::Download:
        break;
    }
    // ListKind::Download, and any value outside the listed cases, maps to "oDownload".
    return QStringLiteral("oDownload");
}

}  // namespace

int defaultColumnWidth(int item)
{
    switch (item) {
    case Item::Title: return 220;
    case Item::SubTitle:
    case Item::TitleKana:
    case Item::Series: return 150;
    case Item::Author1:
    case Item::Author2:
    case Item::Author1Kana:
    case Item::Author2Kana:
    case Item::Publication:
    case Item::Labels:
    case Item::ISBN: return 110;
    default: return kDefaultColumnWidth;
    }
}

ItemListSettings::ItemListSettings()
{
    sBase.fill(false);
    sBase[0] = sBase[2] = sBase[8] = true;  // title, first author, publisher
    sDetails.fill(true);
    sFind.fill(true);
    // Position i takes the default width of the item at position i of that list's switch items;
    // positions past the end of that list fall back to kDefaultColumnWidth.
    const auto widthsOf = [](ListKind list, auto& widths) {
        const std::vector<int>& items = switchItems(list);
        for (size_t i = 0; i < widths.size(); ++i)
            widths[i] = i < items.size() ? defaultColumnWidth(items[i]) : kDefaultColumnWidth;
    };
    widthsOf(ListKind::Base, wBase);
    widthsOf(ListKind::Details, wDetails);
    widthsOf(ListKind::Find, wFind);
    widthsOf(ListKind::Download, wDownload);
    // The title list starts sorted by item 2 up, the detail and find lists by item 1 up; keys 2
    // and 3 start empty.
    baseSort = {SortKeySetting{2, true}, SortKeySetting{}, SortKeySetting{}};
    detailsSort = {SortKeySetting{1, true}, SortKeySetting{}, SortKeySetting{}};
    findSort = detailsSort;
}

ItemListSettings readItemListSettings(const IniFile& ini)
{
    // Every read below takes its default from this freshly constructed value.
    ItemListSettings s;
    readSwitches(ini, u"sBase", s.sBase);
    readWidths(ini, u"wBase", s.wBase);
    readSwitches(ini, u"sDetails", s.sDetails);
    readWidths(ini, u"wDetails", s.wDetails);
    readSwitches(ini, u"sFind", s.sFind);
    readWidths(ini, u"wFind", s.wFind);
    readWidths(ini, u"wDownload", s.wDownload);
    // Both options read from the "BaseSelect" section and start as false.
    s.selectMode = ini.readBool(u"BaseSelect", u"Mode", s.selectMode);
    s.subTitle = ini.readBool(u"BaseSelect", u"SubTitle", s.subTitle);
    s.baseSort = readSortKeys(ini, u"BaseSort", s.baseSort);
    s.detailsSort = readSortKeys(ini, u"DetailsSort", s.detailsSort);
    s.findSort = readSortKeys(ini, u"FindSort", s.findSort);
    s.detailsCustomPath = ini.readString(u"DetailsDetailsCustom", u"DetailsCustomPath");
    s.detailsCustomListPath = ini.readString(u"DetailsDetailsCustom", u"DetailsCustomListPath");
    return s;
}

void writeItemListSettings(IniFile& ini, const ItemListSettings& s)
{
    writeSwitches(ini, u"sBase", s.sBase);
    writeWidths(ini, u"wBase", s.wBase);
    writeSwitches(ini, u"sDetails", s.sDetails);
    writeWidths(ini, u"wDetails", s.wDetails);
    writeSwitches(ini, u"sFind", s.sFind);
    writeWidths(ini, u"wFind", s.wFind);
    writeWidths(ini, u"wDownload", s.wDownload);
    ini.writeBool(u"BaseSelect", u"Mode", s.selectMode);
    ini.writeBool(u"BaseSelect", u"SubTitle", s.subTitle);
    writeSortKeys(ini, u"BaseSort", s.baseSort);
    writeSortKeys(ini, u"DetailsSort", s.detailsSort);
    writeSortKeys(ini, u"FindSort", s.findSort);
    ini.writeString(u"DetailsDetailsCustom", u"DetailsCustomPath", s.detailsCustomPath);
    ini.writeString(u"DetailsDetailsCustom", u"DetailsCustomListPath", s.detailsCustomListPath);
}

QList<int> readColumnOrder(const IniFile& ini, ListKind list, int columnCount)
{
    const QString section = orderSection(list);
    QList<int> order;
    // Order keys are zero-based ("0".. columnCount - 1), unlike switches and widths; a missing key
    // gives position k itself, so an empty section gives 0, 1, 2, …
    for (int k = 0; k < columnCount; ++k)
        order.append(ini.readInteger(section, QString::number(k), k));
    return order;
}

void writeColumnOrder(IniFile& ini, ListKind list, const QList<int>& order)
{
    const QString section = orderSection(list);
    // Writes one key per entry of order, from "0" upwards.
    for (qsizetype k = 0; k < order.size(); ++k)
        ini.writeInteger(section, QString::number(k), order[k]);
}

}  // namespace quillery
