#pragma once

#include <QStringView>
// Item numbers: the program's common name for every field of a volume record.
// List columns, sort keys, category levels, statistics, the preview template,
// item display names and the columns of the collection file all name fields
// by these numbers. Item n is stored in column n - 1 of a collection line.

namespace quillery {

namespace Item {
enum : int {
    BRNO = 0,
    ISBN = 1,
    Title = 2,
    TitleKana = 3,
    SubTitle = 4,
    Volume = 5,
    Author1 = 6,
    Author1Kana = 7,
    Author2 = 8,
    Author2Kana = 9,
    OtherAuthor = 10,
    KindCD = 11,
    Kind = 12,
    Publication = 13,
    Labels = 14,
    Series = 15,
    Size = 16,
    Link = 17,
    BaseNote1 = 18,
    BaseNote2 = 19,
    Count = 20,
    Purachase = 21,
    Price = 22,
    Tax1 = 23,
    PurchasePrice = 24,
    Tax2 = 25,
    FirstY = 26, FirstM = 27, FirstD = 28,
    Edition = 29,
    EditionY = 30, EditionM = 31, EditionD = 32,
    ScheduleY = 33, ScheduleM = 34, ScheduleD = 35,
    Page = 36,
    Memo = 37,
    FrontCover = 38,
    DetailsNote1 = 39,
    DetailsNote2 = 40,
    UKNO = 41,
    Cavinet = 42,
    LendCavinet = 43,
    LendY = 44, LendM = 45, LendD = 46,
    Read = 47,
    ReadStartY = 48, ReadStartM = 49, ReadStartD = 50,
    ReadEndY = 51, ReadEndM = 52, ReadEndD = 53,
    Date1Y = 54, Date1M = 55, Date1D = 56,
    Date2Y = 57, Date2M = 58, Date2D = 59,
    Date3Y = 60, Date3M = 61, Date3D = 62,
    Date4Y = 63, Date4M = 64, Date4D = 65,
    OtherNote1 = 66,
    OtherNote2 = 67,
    OtherNote3 = 68,
};
}  // namespace Item

constexpr int kLastItem = 68;
// Columns 0..67 of a collection line hold items 1..68; columns 68..70 are
// always empty.
constexpr int kStoredColumns = 68;
constexpr int kLineColumns = 71;
// A collection line needs at least this many fields to be read.
constexpr int kMinimumLineFields = 68;

constexpr int columnOfItem(int item) { return item - 1; }
constexpr int itemOfColumn(int column) { return column + 1; }

// The five fields that may hold line breaks; stored with "$$" for CR LF.
constexpr bool isMultiLineItem(int item)
{
    return item == Item::OtherAuthor || item == Item::BaseNote2 || item == Item::Memo
        || item == Item::DetailsNote2 || item == Item::OtherNote3;
}

// The year item of each of the ten dates.
constexpr int kDateYearItems[10] = {Item::FirstY, Item::EditionY, Item::ScheduleY, Item::LendY, Item::ReadStartY,
                                    Item::ReadEndY, Item::Date1Y, Item::Date2Y, Item::Date3Y, Item::Date4Y};

constexpr bool isDateYearItem(int item)
{
    for (int y : kDateYearItems)
        if (y == item)
            return true;
    return false;
}

constexpr bool isDateDayItem(int item)
{
    for (int y : kDateYearItems)
        if (y + 2 == item)
            return true;
    return false;
}

constexpr bool isDateMonthItem(int item)
{
    for (int y : kDateYearItems)
        if (y + 1 == item)
            return true;
    return false;
}

// The items that make a title: volumes agreeing on them form one title.
constexpr int kTitleIdentityItems[] = {Item::Title,   Item::TitleKana,   Item::Author1, Item::Author1Kana,
                                       Item::Author2, Item::Author2Kana, Item::KindCD,  Item::Kind,
                                       Item::Publication, Item::Labels,  Item::Series,  Item::Size,
                                       Item::BaseNote1};

// The record field name of an item ("Title" for 2); empty for numbers that
// name no field.
QStringView itemFieldName(int item);
// The item a field name or decimal item number names (names compared without
// regard to case); -1 when none.
int itemFromName(QStringView nameOrNumber);

}  // namespace quillery
