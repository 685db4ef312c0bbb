#pragma once
// The search page's texts and lists that come from the collection and the
// item names: the captions, the values offered by the choice lists, the
// date items, the preset for books past their release date, and the summary
// of a result.

#include "collection/dates.h"
#include "collection/item_names.h"
#include "collection/record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillery {

struct SearchCaptions {
    QString title, author, otherAuthors, kindCD, kind, publication, size, purchase, cabinet, read;
    QString codes;  // the code page's tab and heading
};
SearchCaptions searchCaptions(const ItemNames& names);

// The items the choice lists search, in the order of the page.
inline constexpr int kChoiceItems[7] = {Item::KindCD, Item::Kind,    Item::Publication, Item::Size,
                                        Item::Purachase, Item::Cavinet, Item::Read};
// The lists that start again from their fixed entries each time the page is
// shown; the others keep what they offered before.
QStringList choiceStartEntries(int item);
bool choiceKeepsEntries(int item);
// `entries` with every value of `item` in the collection that is not in it
// yet (letter case aside), sorted.
QStringList withCollectionValues(QStringList entries, const RecordTable& table, int item);

struct DateSearchItem {
    QString caption;
    int item;  // kReleasedBooksPreset, else the date's year item
};
inline constexpr int kReleasedBooksPreset = 1;
QList<DateSearchItem> dateSearchItems(const ItemNames& names);

// The books not bought whose release date has passed: the scheduled date
// from ten years back to today.
struct ReleasedBooksPreset {
    QString purchase;  // "未購入"
    int dateItem;
    TYMD start, end;
};
ReleasedBooksPreset releasedBooksPreset(const QDate& today);

// "【検索結果】　" + count + volume unit + "　" + sum + money unit; the
// detailed search's text starts with a blank.
QString searchSummary(qsizetype count, qint64 sum, const ItemNames& names, bool detailed);

}  // namespace quillery
