/*
 * Stores the data sort's keys in the settings file, turns them into a record order, and rewrites
 * the collection file in that order. SortCollection runs in a fixed sequence: the whole-table
 * write guard, the newer-file check, dataSortOrder, a copy of the records in the new order,
 * SaveRecordsAs, and then store.LoadCollection. The store's table is only read until the reload,
 * so a failed save leaves the records in memory as they were.
 */
#include "revise/data_sort.h"

#include "browse/item_sort.h"
#include "collection/item_numbers.h"
#include "collection/whole_table_write.h"
#include "exchange/record_file_writer.h"

#include <QFileInfo>

namespace quillery {
namespace {

const QString kSection = QStringLiteral("DataSort");

}  // namespace

const QList<int>& dataSortItems()
{
    static const QList<int> items = {
        Item::ISBN, Item::Title, Item::TitleKana, Item::SubTitle, Item::Volume, Item::Author1, Item::Author1Kana,
        Item::Author2, Item::Author2Kana, Item::KindCD, Item::Kind, Item::Publication, Item::Labels, Item::Series,
        Item::Size, Item::BaseNote1, Item::Purachase, Item::Price, Item::Tax1, Item::PurchasePrice, Item::Tax2,
        Item::FirstY, Item::Edition, Item::EditionY, Item::ScheduleY, Item::Page, Item::DetailsNote1,
        Item::Cavinet, Item::LendCavinet, Item::LendY, Item::Read, Item::ReadStartY, Item::ReadEndY,
        Item::Date1Y, Item::Date2Y, Item::Date3Y, Item::Date4Y,
    };
    return items;
}

DataSortKeys readDataSortKeys(const IniFile& settings)
{
    DataSortKeys keys;
    for (int i = 0; i < kDataSortKeyCount; ++i) {
        // A key missing from the file reads as item 0 (no key), and a missing direction reads as
        // ascending.
        keys[size_t(i)].item = settings.readInteger(kSection, QString::number(i + 1), 0);
        keys[size_t(i)].up = settings.readBool(kSection, QStringLiteral("sort%1").arg(i + 1), true);
    }
    return keys;
}

void writeDataSortKeys(IniFile& settings, const DataSortKeys& keys)
{
    for (int i = 0; i < kDataSortKeyCount; ++i) {
        settings.writeInteger(kSection, QString::number(i + 1), keys[size_t(i)].item);
        settings.writeBool(kSection, QStringLiteral("sort%1").arg(i + 1), keys[size_t(i)].up);
    }
}

std::vector<int> dataSortOrder(const RecordTable& table, const DataSortKeys& keys)
{
    std::vector<int> refs(table.size());
    for (size_t i = 0; i < refs.size(); ++i)
        refs[i] = int(i);
    // refs start as 0, 1, 2 …, so records that tie under every key keep their file order; a table
    // with no nonzero key comes back unchanged.
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        if (key->item != 0)
            ItemSort(table, refs, key->item, key->up ? QStringLiteral("up") : QStringLiteral("down"));
    return refs;
}

bool SortCollection(CollectionStore& store, const DataSortKeys& keys, UserMessages& messages)
{
    if (refuseWholeTableWrite(store, messages))
        return false;
    const RecordTable& table = store.table();
    // A file that lost its data is simply written anew from memory; any
    // other change since the load belongs to another writer.
    const QFileInfo file(store.collectionPath());
    // With records in memory, a file of 0, 1 or 2 bytes, or no file at all, counts as lost. With
    // an empty table nothing is lost, so the check below still runs.
    const bool lost = !table.empty() && (!file.exists() || file.size() <= 2);
    // When CheckNewerFile reports a newer file, nothing is written and the call ends here.
    if (!lost && store.CheckNewerFile())
        return false;
    RecordTable sorted;
    sorted.reserve(table.size());
    // Each ref is an index into the store's table, so `sorted` is a reordered copy that leaves the
    // store's records alone.
    for (int ref : dataSortOrder(table, keys))
        sorted.push_back(table[size_t(ref)]);
    const WriteResult written = SaveRecordsAs(sorted, store.collectionPath(), QStringLiteral("UNICODE"));
    if (!written) {
        messages.error(QStringLiteral("データを保存できませんでした。\r\n") + store.collectionPath()
                       + QStringLiteral("\r\n") + written.error);
        return false;
    }
    // Frees the sorted copy before the file is read back, so it is not held alongside the newly
    // loaded table.
    RecordTable().swap(sorted);
    // Once the save has succeeded, the call's result is whether the reload succeeded.
    return store.LoadCollection();
}

}  // namespace quillery
