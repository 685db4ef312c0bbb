#pragma once
// The entry item index: every editable field of the entry form has one
// position (a date one position for its three fields). The index names the
// carry-over keys VolumeClear0..45 and, for 0..32, the fill permissions of
// fetched data.

#include "browse/title_rows.h"
#include "entry/entry_settings.h"

#include <QDate>
#include <QString>
#include <array>

namespace quillery {

// Item-indexed texts of one volume as the form holds them (items 1..68;
// item 20 unused; multi-line fields with real CR LF).
using VolumeFields = std::array<QString, kLastItem + 1>;

// What a new volume does with a field that is not carried over.
enum class NewVolumeRule { Clear, ClearUnlessGrouped, PurchaseDefault, TaxDefault, ReadDefault, TodayWhenDateOut };

struct EntryItem {
    int item;  // the item, or the year item of a date
    bool isDate;
    NewVolumeRule rule;
};

const std::array<EntryItem, kEntryItemCount>& entryItems();

// The items of entry item index `index` (three for a date).
QList<int> itemsOfEntryIndex(int index);

// True when `item` is a title identity item whose title-list column is on
// (the title always is).
bool isGroupedItem(const TitleIdentity& identity, int item);

// The form after "new volume": carried-over fields kept, the others cleared
// or set to their default. UKNO is kept (the new volume joins the same user
// category).
VolumeFields newVolumeFields(const VolumeFields& current, const std::array<bool, kEntryItemCount>& carry,
                             const TitleIdentity& identity, const EntrySettings& settings,
                             QDate today = QDate::currentDate());

// The form after "new title": everything cleared but the purchase, tax and
// read defaults; UKNO kept.
VolumeFields newTitleFields(const VolumeFields& current, const EntrySettings& settings);

VolumeFields fieldsOfRecord(const TBase& record);

}  // namespace quillery
