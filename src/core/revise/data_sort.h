#pragma once
// The data sort: the collection file rewritten in a new permanent order by up
// to six items, each ascending or descending. Record numbers follow the new
// order; the order of entry is gone.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "settings/ini_file.h"

#include <QList>
#include <array>
#include <vector>

namespace quillery {

struct DataSortKey {
    int item = 0;  // 0: no key
    bool up = true;
    friend bool operator==(const DataSortKey&, const DataSortKey&) = default;
};

constexpr int kDataSortKeyCount = 6;
using DataSortKeys = std::array<DataSortKey, kDataSortKeyCount>;

// The items a key may name, in the order the boxes offer them (a date by its
// year item).
const QList<int>& dataSortItems();

// Section "DataSort" of the data folder's Setting.ini: "1" to "6" the items
// (0 for none), "sort1" to "sort6" the directions (true ascending).
DataSortKeys readDataSortKeys(const IniFile& settings);
void writeDataSortKeys(IniFile& settings, const DataSortKeys& keys);

// The record numbers of `table` in the order of `keys`: the stable item sort
// by key 6 first and key 1 last, so key 1 decides first and ties keep the
// order the later keys gave them. Keys with item 0 are skipped.
std::vector<int> dataSortOrder(const RecordTable& table, const DataSortKeys& keys);

// Sorts the collection by `keys`, writes it to the collection file and loads
// it anew. A file changed by another writer since the load is not overwritten:
// the change is abandoned and everything is reloaded. False when the file was
// not rewritten (the reason was shown).
bool SortCollection(CollectionStore& store, const DataSortKeys& keys, UserMessages& messages);

}  // namespace quillery
