#pragma once
// The list layout settings of a data folder (ItemListSet.ini): which columns
// the title, detail and find lists show (the title list's switches also
// decide the title identity), their widths and display order, the initial
// sort keys, the two options and the user thumbnail page's files.
//
// Offers: ItemListSettings with its defaults, reading (missing or malformed
// keys give the default) and writing every key, and the column order of one
// list.

#include "settings/ini_file.h"

#include <QList>
#include <QString>
#include <array>

namespace quillery {

constexpr int kBaseSwitches = 14;     // sBase / wBase 1..14
constexpr int kDetailSwitches = 39;   // sDetails, wDetails, sFind, wFind 1..39
constexpr int kDownloadColumns = 9;   // wDownload 1..9
constexpr int kDefaultColumnWidth = 80;

// The width a column of `item` starts with: the short codes, dates and
// numbers take kDefaultColumnWidth; titles, readings, names and the other
// texts are given room for what they usually hold, so a list shows
// "モチベーション3.0" whole rather than "モチベーシ…".
int defaultColumnWidth(int item);

enum class ListKind { Base, Details, Find, Download };

// One initial sort key: an item number ("-1" or empty in the file = none)
// and its direction.
struct SortKeySetting {
    int item = -1;  // -1: no key
    bool up = true;

    QString direction() const { return up ? QStringLiteral("up") : QStringLiteral("down"); }
};

using InitialSortKeys = std::array<SortKeySetting, 3>;  // keys 1, 2, 3 (1 most significant)

struct ItemListSettings {
    // Index i holds key i + 1.
    std::array<bool, kBaseSwitches> sBase{};
    std::array<int, kBaseSwitches> wBase{};
    std::array<bool, kDetailSwitches> sDetails{};
    std::array<int, kDetailSwitches> wDetails{};
    std::array<bool, kDetailSwitches> sFind{};
    std::array<int, kDetailSwitches> wFind{};
    std::array<int, kDownloadColumns> wDownload{};
    bool selectMode = false;  // BaseSelect Mode: all selected titles' volumes
    bool subTitle = false;    // BaseSelect SubTitle: thumbnail captions show the subtitle
    InitialSortKeys baseSort;
    InitialSortKeys detailsSort;
    InitialSortKeys findSort;
    QString detailsCustomPath;
    QString detailsCustomListPath;

    // Every value at its default.
    ItemListSettings();
};

ItemListSettings readItemListSettings(const IniFile& ini);
// Writes every key but the column orders (directions as Sort1..Sort3, no
// key as an empty value). The caller saves the file.
void writeItemListSettings(IniFile& ini, const ItemListSettings& settings);

// Column order of a list (oBase, oDetails, oFind, oDownload): position k
// shows column order[k]. Keys missing give the position itself.
QList<int> readColumnOrder(const IniFile& ini, ListKind list, int columnCount);
void writeColumnOrder(IniFile& ini, ListKind list, const QList<int>& order);

}  // namespace quillery
