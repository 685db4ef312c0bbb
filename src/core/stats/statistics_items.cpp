#include "stats/statistics_items.h"

#include "collection/item_numbers.h"

#include <algorithm>

namespace quillery {
namespace {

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

QString statisticsItemCaption(const ItemNames& names, int item)
{
    if (isYearMonthStatisticsItem(item))
        return names.itemCaption(item - 1) + QStringLiteral("－年月");
    if (isYearStatisticsItem(item))
        return names.itemCaption(item) + QStringLiteral("－年");
    return names.itemCaption(item);
}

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
