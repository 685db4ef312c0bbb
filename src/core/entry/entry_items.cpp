/*
 * Holds the entry form's items in form order. Each has a date flag, meaning the year item is
 * followed by its month and day items, and a rule for starting a new volume. newVolumeFields
 * copies the current fields and applies that rule to every item that is not carried over.
 * newTitleFields starts from empty fields, keeping UKNO and the default settings. fieldsOfRecord
 * copies a stored record into fields.
 */
#include "entry/entry_items.h"

namespace quillery {

const std::array<EntryItem, kEntryItemCount>& entryItems()
{
    using R = NewVolumeRule;
    // The position in this table is the entry index, which carry and itemsOfEntryIndex use.
    static const std::array<EntryItem, kEntryItemCount> table = {{
        {Item::ISBN, false, R::Clear},
        {Item::Title, false, R::ClearUnlessGrouped},
        {Item::TitleKana, false, R::ClearUnlessGrouped},
        {Item::SubTitle, false, R::Clear},
        {Item::Volume, false, R::Clear},
        {Item::Author1, false, R::ClearUnlessGrouped},
        {Item::Author1Kana, false, R::ClearUnlessGrouped},
        {Item::Author2, false, R::ClearUnlessGrouped},
        {Item::Author2Kana, false, R::ClearUnlessGrouped},
        {Item::OtherAuthor, false, R::Clear},
        {Item::KindCD, false, R::ClearUnlessGrouped},
        {Item::Kind, false, R::ClearUnlessGrouped},
        {Item::Publication, false, R::ClearUnlessGrouped},
        {Item::Labels, false, R::ClearUnlessGrouped},
        {Item::Series, false, R::ClearUnlessGrouped},
        {Item::Size, false, R::ClearUnlessGrouped},
        {Item::Link, false, R::Clear},
        {Item::BaseNote1, false, R::ClearUnlessGrouped},
        {Item::BaseNote2, false, R::Clear},
        {Item::Purachase, false, R::PurchaseDefault},
        {Item::Price, false, R::Clear},
        {Item::Tax1, false, R::TaxDefault},
        {Item::PurchasePrice, false, R::Clear},
        {Item::Tax2, false, R::TaxDefault},
        {Item::FirstY, true, R::Clear},
        {Item::Edition, false, R::Clear},
        {Item::EditionY, true, R::Clear},
        {Item::ScheduleY, true, R::Clear},
        {Item::Page, false, R::Clear},
        {Item::Memo, false, R::Clear},
        {Item::FrontCover, false, R::Clear},
        {Item::DetailsNote1, false, R::Clear},
        {Item::DetailsNote2, false, R::Clear},
        {Item::Cavinet, false, R::Clear},
        {Item::LendCavinet, false, R::Clear},
        {Item::LendY, true, R::Clear},
        {Item::Read, false, R::ReadDefault},
        {Item::ReadStartY, true, R::Clear},
        {Item::ReadEndY, true, R::Clear},
        {Item::Date1Y, true, R::Clear},
        {Item::Date2Y, true, R::Clear},
        {Item::Date3Y, true, R::Clear},
        {Item::Date4Y, true, R::TodayWhenDateOut},
        {Item::OtherNote1, false, R::Clear},
        {Item::OtherNote2, false, R::Clear},
        {Item::OtherNote3, false, R::Clear},
    }};
    return table;
}

QList<int> itemsOfEntryIndex(int index)
{
    // The index is not checked, so callers must keep it within 0 to kEntryItemCount-1.
    const EntryItem& e = entryItems()[size_t(index)];
    if (e.isDate)
        return {e.item, e.item + 1, e.item + 2};
    return {e.item};
}

bool isGroupedItem(const TitleIdentity& identity, int item)
{
    // The first title-identity item always stays with a new volume; the others stay only when
    // their switch is on. Items not in the list are never grouped.
    for (int i = 0; i < int(std::size(kTitleIdentityItems)); ++i)
        if (kTitleIdentityItems[i] == item)
            return i == 0 || identity.switched[size_t(i)];
    return false;
}

namespace {

void applyNewVolumeRule(VolumeFields& f, const EntryItem& e, const TitleIdentity& identity,
                        const EntrySettings& settings, QDate today)
{
    // A date entry writes the same value to its year, month and day items.
    auto set = [&](const QString& value) {
        f[size_t(e.item)] = value;
        if (e.isDate)
            f[size_t(e.item + 1)] = f[size_t(e.item + 2)] = value;
    };
    switch (e.rule) {
    case NewVolumeRule::Clear:
        set(QString());
        break;
    case NewVolumeRule::ClearUnlessGrouped:
        if (!isGroupedItem(identity, e.item))
            set(QString());
        break;
    case NewVolumeRule::PurchaseDefault:
        set(settings.purachaseSet);
        break;
    case NewVolumeRule::TaxDefault:
        set(settings.taxSet);
        break;
    case NewVolumeRule::ReadDefault:
        set(settings.readSet);
        break;
    case NewVolumeRule::TodayWhenDateOut:
        set(QString());
        // With dateOutSet, the date is today's, as a four-digit year and two-digit month and day;
        // without it, the date stays empty.
        if (settings.dateOutSet) {
            f[size_t(e.item)] = today.toString(u"yyyy");
            f[size_t(e.item + 1)] = today.toString(u"MM");
            f[size_t(e.item + 2)] = today.toString(u"dd");
        }
        break;
    }
}

}  // namespace

VolumeFields newVolumeFields(const VolumeFields& current, const std::array<bool, kEntryItemCount>& carry,
                             const TitleIdentity& identity, const EntrySettings& settings, QDate today)
{
    VolumeFields f = current;
    // An item whose carry flag is set keeps its current value.
    for (int i = 0; i < kEntryItemCount; ++i)
        if (!carry[size_t(i)])
            applyNewVolumeRule(f, entryItems()[size_t(i)], identity, settings, today);
    return f;
}

VolumeFields newTitleFields(const VolumeFields& current, const EntrySettings& settings)
{
    // Every field other than these stays empty.
    VolumeFields f;
    f[Item::UKNO] = current[Item::UKNO];
    f[Item::Purachase] = settings.purachaseSet;
    f[Item::Tax1] = settings.taxSet;
    f[Item::Tax2] = settings.taxSet;
    f[Item::Read] = settings.readSet;
    return f;
}

VolumeFields fieldsOfRecord(const TBase& record)
{
    VolumeFields f;
    // Index 0 is not copied and stays empty.
    for (int item = 1; item <= kLastItem; ++item)
        f[size_t(item)] = record.text(item).toString();
    return f;
}

}  // namespace quillery
