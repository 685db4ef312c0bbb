/*
 * Builds the visible columns of one list. The record-number column always comes first, then every
 * switched-on item from that list's fixed item list, each carrying its switch key back to the
 * width arrays. A stored display order is kept only if it is a permutation of the columns being
 * shown. Widths taken from the view are written back through the same switch keys.
 */
#include "browse/list_columns.h"

#include "collection/item_numbers.h"

#include <algorithm>

namespace quillery {
namespace {

// An order that is not a permutation of the columns (stored before columns
// were switched on or off) is dropped for the natural order.
QList<int> usableOrder(const QList<int>& stored, int columnCount)
{
    QList<int> natural;
    for (int i = 0; i < columnCount; ++i)
        natural.append(i);
    if (stored.size() != columnCount)
        return natural;
    QList<int> sorted = stored;
    std::sort(sorted.begin(), sorted.end());
    // Sorting the stored order and comparing it with 0..n-1 tests for a permutation: for three
    // columns {2, 0, 1} is kept, while {0, 0, 1} or a four-entry order gives the natural order.
    return sorted == natural ? stored : natural;
}

bool switchedOn(ListKind list, const ItemListSettings& s, size_t index)
{
    switch (list) {
    case ListKind::Base:
        return index == 0 || s.sBase[index];  // the title always shows
    case ListKind::Details:
        return s.sDetails[index];
    case ListKind::Find:
        return s.sFind[index];
    case ListKind::Download:
        break;
    }
    // The download list has no switches; every one of its columns shows.
    return true;
}

int widthOf(ListKind list, const ItemListSettings& s, size_t index)
{
    switch (list) {
    case ListKind::Base:
        return s.wBase[index];
    case ListKind::Details:
        return s.wDetails[index];
    case ListKind::Find:
        return s.wFind[index];
    case ListKind::Download:
        break;
    }
    return s.wDownload[index];
}

void setWidth(ListKind list, ItemListSettings& s, size_t index, int width)
{
    switch (list) {
    case ListKind::Base:
        s.wBase[index] = width;
        return;
    case ListKind::Details:
        s.wDetails[index] = width;
        return;
    case ListKind::Find:
        s.wFind[index] = width;
        return;
    case ListKind::Download:
        s.wDownload[index] = width;
        return;
    }
}

}  // namespace

std::vector<int> ColumnSet::tags() const
{
    std::vector<int> result;
    for (const ListColumn& c : columns)
        result.push_back(c.item);
    return result;
}

const std::vector<int>& switchItems(ListKind list)
{
    // Position i in these lists is switch index i, read from key i + 1 of the s* and w* sections;
    // the detail and find lists share one item list.
    static const std::vector<int> base = {Item::Title,     Item::TitleKana,   Item::Author1, Item::Author1Kana,
                                          Item::Author2,   Item::Author2Kana, Item::KindCD,  Item::Kind,
                                          Item::Publication, Item::Labels,    Item::Series,  Item::Size,
                                          Item::BaseNote1, Item::Count};
    static const std::vector<int> details = {
        Item::ISBN,     Item::Title,     Item::TitleKana,   Item::SubTitle,    Item::Volume,       Item::Author1,
        Item::Author1Kana, Item::Author2, Item::Author2Kana, Item::KindCD,     Item::Kind,         Item::Publication,
        Item::Labels,   Item::Series,    Item::Size,        Item::BaseNote1,   Item::Purachase,    Item::Price,
        Item::Tax1,     Item::PurchasePrice, Item::Tax2,    Item::FirstY,      Item::Edition,      Item::EditionY,
        Item::ScheduleY, Item::Page,     Item::DetailsNote1, Item::Cavinet,    Item::LendCavinet,  Item::LendY,
        Item::Read,     Item::ReadStartY, Item::ReadEndY,   Item::Date1Y,      Item::Date2Y,       Item::Date3Y,
        Item::Date4Y,   Item::OtherNote1, Item::OtherNote2};
    static const std::vector<int> download = {Item::ISBN,    Item::Title,  Item::TitleKana,
                                              Item::Volume,  Item::Author1, Item::Author1Kana,
                                              Item::KindCD,  Item::Publication, Item::Labels};
    switch (list) {
    case ListKind::Base:
        return base;
    case ListKind::Details:
    case ListKind::Find:
        return details;
    case ListKind::Download:
        break;
    }
    return download;
}

ColumnSet buildColumnSet(ListKind list, const ItemListSettings& settings, const ItemNames& names,
                         const QList<int>& storedOrder)
{
    ColumnSet set;
    // The record-number column has width 0 and switch key 0 and is backed by no setting.
    set.columns.append({Item::BRNO, names.itemCaption(Item::BRNO), 0, 0});
    const std::vector<int>& items = switchItems(list);
    for (size_t i = 0; i < items.size(); ++i) {
        if (switchedOn(list, settings, i))
            set.columns.append({items[i], names.itemCaption(items[i]), widthOf(list, settings, i), int(i) + 1});
    }
    // The order is checked against the number of columns shown, so switching a column on or off
    // drops a stored order for the natural one.
    set.order = usableOrder(storedOrder, int(set.columns.size()));
    return set;
}

void storeColumnWidths(ItemListSettings& settings, ListKind list, const ColumnSet& set,
                       const QList<int>& widthsByColumn)
{
    // widthsByColumn is indexed like set.columns, not by display order, and the loop stops at the
    // shorter of the two.
    for (qsizetype c = 0; c < set.columns.size() && c < widthsByColumn.size(); ++c) {
        const int key = set.columns[c].switchKey;
        // Key 0, the record-number column, has no stored width and is skipped.
        if (key > 0)
            setWidth(list, settings, size_t(key - 1), widthsByColumn[c]);
    }
}

}  // namespace quillery
