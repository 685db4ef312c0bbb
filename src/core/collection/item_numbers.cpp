/*
 * Maps item numbers to record field names and back through one table indexed by item number, from
 * 0 to kLastItem.
 */
#include "collection/item_numbers.h"

#include <QString>  // the inline definitions of QStringView::toInt

namespace quillery {
namespace {
// Position n holds the field name of item n, so the array order must follow the Item enum exactly.
constexpr QStringView kFieldNames[kLastItem + 1] = {
    u"BRNO",       u"ISBN",       u"Title",        u"TitleKana",   u"SubTitle",     u"Volume",
    u"Author1",    u"Author1Kana", u"Author2",     u"Author2Kana", u"OtherAuthor",  u"KindCD",
    u"Kind",       u"Publication", u"Labels",      u"Series",      u"Size",         u"Link",
    u"BaseNote1",  u"BaseNote2",  u"Count",        u"Purachase",   u"Price",        u"Tax1",
    u"PurchasePrice", u"Tax2",    u"FirstY",       u"FirstM",      u"FirstD",       u"Edition",
    u"EditionY",   u"EditionM",   u"EditionD",     u"ScheduleY",   u"ScheduleM",    u"ScheduleD",
    u"Page",       u"Memo",       u"FrontCover",   u"DetailsNote1", u"DetailsNote2", u"UKNO",
    u"Cavinet",    u"LendCavinet", u"LendY",       u"LendM",       u"LendD",        u"Read",
    u"ReadStartY", u"ReadStartM", u"ReadStartD",   u"ReadEndY",    u"ReadEndM",     u"ReadEndD",
    u"Date1Y",     u"Date1M",     u"Date1D",       u"Date2Y",      u"Date2M",       u"Date2D",
    u"Date3Y",     u"Date3M",     u"Date3D",       u"Date4Y",      u"Date4M",       u"Date4D",
    u"OtherNote1", u"OtherNote2", u"OtherNote3",
};
}  // namespace

QStringView itemFieldName(int item)
{
    // Numbers outside 0..kLastItem give an empty view instead of indexing past the table.
    return item >= 0 && item <= kLastItem ? kFieldNames[item] : QStringView();
}

int itemFromName(QStringView nameOrNumber)
{
    bool isNumber = false;
    // A decimal string is taken as an item number first: "5" gives 5, and "99" gives -1 without
    // trying the names.
    const int n = nameOrNumber.toInt(&isNumber);
    if (isNumber)
        return n >= 0 && n <= kLastItem ? n : -1;
    // Otherwise a linear case-insensitive match: "title" gives 2.
    for (int item = 0; item <= kLastItem; ++item)
        if (kFieldNames[item].compare(nameOrNumber, Qt::CaseInsensitive) == 0)
            return item;
    return -1;
}

}  // namespace quillery
