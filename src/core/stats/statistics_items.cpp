/*
 * Lists the items the statistics can group by and answers questions about them: membership, year
 * or year/month dates, captions and partner authors. kItems fixes both membership and chooser
 * order. The year checks require membership first, so an item outside the array is never a year or
 * year/month item.
 */
#include "stats/statistics_items.h"

#include "collection/item_numbers.h"

#include <algorithm>

namespace quillery {
namespace {

// Chooser order follows this array; an item left out can't be grouped by at all.
constexpr int kItems[] = {
    Item::TitleKana, Item::Author1,     Item::Author1Kana, Item::Author2,    Item::Author2Kana, Item::KindCD,
    Item::Kind,      Item::Publication, Item::Labels,      Item::Series,     Item::Size,        Item::BaseNote1,
    Item::Purachase, Item::FirstY,      Item::FirstM,      Item::EditionY,   Item::EditionM,    Item::ScheduleY,
    Item::ScheduleM, Item::DetailsNote1, Item::Cavinet,    Item::LendCavinet, Item::Read,       Item::ReadStartY,
    Item::ReadStartM, Item::ReadEndY,   Item::ReadEndM,    Item::Date4Y,     Item::Date4M,
};

}  // namespace

std::span<const int> statisticsItems() { return kItems; }

bool isStatisticsItem(int item) { return std::find(std::begin(kItems), std::end(kItems), item) != std::end(kItems); }

bool isYearMonthStatisticsItem(int item) { return isStatisticsItem(item) && isDateMonthItem(item); }

bool isYearStatisticsItem(int item) { return isStatisticsItem(item) && isDateYearItem(item); }

namespace {

QString plainCaption(const ItemNames& names, int item)
{
    // A year/month item is captioned by the item before it, its date's year item, plus "－年月".
    if (isYearMonthStatisticsItem(item))
        return names.itemCaption(item - 1) + QStringLiteral("－年月");
    if (isYearStatisticsItem(item))
        return names.itemCaption(item) + QStringLiteral("－年");
    return names.itemCaption(item);
}

// The entry form page an item is typed on.
QString entryPageName(int item)
{
    // Relies on item numbers rising page by page: anything at or below BaseNote2 is on the title
    // page.
    if (item <= Item::BaseNote2)
        return QStringLiteral("タイトル");
    if (item <= Item::DetailsNote2)
        return QStringLiteral("詳細");
    return QStringLiteral("その他");
}

}  // namespace

QString statisticsItemCaption(const ItemNames& names, int item)
{
    const QString caption = plainCaption(names, item);
    // Two items of one name (備考1 of the title and of the details, by
    // default) would be two identical choices: each names its page.
    for (int other : kItems)
        if (other != item && plainCaption(names, other) == caption)
            return caption + QStringLiteral("（") + entryPageName(item) + QStringLiteral("）");
    return caption;
}

// Symmetric, so groupVolumes counts a volume under both authors whichever of the pair is chosen.
int partnerAuthorItem(int item)
{
    switch (item) {
    case Item::Author1: return Item::Author2;
    case Item::Author1Kana: return Item::Author2Kana;
    case Item::Author2: return Item::Author1;
    case Item::Author2Kana: return Item::Author1Kana;
    default: return -1;
    }
}

}  // namespace quillery
