/*
 * Builds the search page's captions, choice-list entries, date-item list, "released books" preset
 * and result summary from the item names and the loaded table. A choice list starts from
 * choiceStartEntries or from what it offered before (choiceKeepsEntries decides which).
 * withCollectionValues then adds the table's values, merging entries that differ only in letter
 * case through searchUpper, and sorts with compareCollated. releasedBooksPreset takes its purchase
 * value from choiceStartEntries by position, so the two depend on that list's order.
 */
#include "search/search_form.h"

#include "browse/totals.h"
#include "collection/text_collation.h"
#include "search/search_text.h"

#include <QSet>
#include <algorithm>

namespace quillery {

SearchCaptions searchCaptions(const ItemNames& names)
{
    SearchCaptions c;
    c.title = names.itemCaption(Item::Title);
    // Every '1' is removed from Author1's caption so that it names both authors; a caption holding
    // another '1' loses that one too.
    c.author = names.itemCaption(Item::Author1).remove(u'1');
    c.otherAuthors = names.itemCaption(Item::OtherAuthor) + QStringLiteral("も含む");
    c.kindCD = names.itemCaption(Item::KindCD);
    c.kind = names.itemCaption(Item::Kind);
    c.publication = names.itemCaption(Item::Publication);
    c.size = names.itemCaption(Item::Size);
    c.purchase = names.itemCaption(Item::Purachase);
    c.cabinet = names.itemCaption(Item::Cavinet);
    c.read = names.itemCaption(Item::Read);
    c.codes = names.itemCaption(Item::ISBN);
    return c;
}

QStringList choiceStartEntries(int item)
{
    if (item == Item::Purachase)
        return {QStringLiteral("購入"), QStringLiteral("未購入")};
    if (item == Item::Read)
        return {QStringLiteral("既読"), QStringLiteral("未読")};
    return {};
}

bool choiceKeepsEntries(int item)
{
    // Kind, Purachase and Read start again each time; only Purachase and Read have fixed start
    // entries, so Kind starts from an empty list.
    return item != Item::Kind && item != Item::Purachase && item != Item::Read;
}

QStringList withCollectionValues(QStringList entries, const RecordTable& table, int item)
{
    // `seen` holds the upper-cased forms of the given entries, so a collection value that differs
    // from an entry only in letter case ("abc" against "ABC") is not added again.
    QSet<QString> seen;
    for (const QString& entry : entries)
        seen.insert(searchUpper(entry));
    // Most volumes repeat a value met before (a title's volumes one after
    // another, a few publishers over many titles): those are told apart by
    // their stored text alone, without upper-casing or copying it.
    QSet<QStringView> met;
    QStringView previous;
    for (const TBase& record : table) {
        const QStringView value = record.text(item);
        // Comparing with the previous view skips a run of equal values without a hash lookup;
        // empty values never become entries.
        if (value.isEmpty() || value == previous)
            continue;
        previous = value;
        // `met` compares exact text, so "Abc" and "ABC" both get past it; `seen` stops the second
        // one.
        if (met.contains(value))
            continue;
        met.insert(value);
        const QString upper = searchUpper(value);
        if (seen.contains(upper))
            continue;
        seen.insert(upper);
        entries.append(value.toString());
    }
    // The sort is stable, so entries that collate as equal keep their order: given entries first,
    // then collection order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return compareCollated(a, b) < 0; });
    return entries;
}

QList<DateSearchItem> dateSearchItems(const ItemNames& names)
{
    // The first entry carries kReleasedBooksPreset in place of a year item, and callers tell it
    // apart by that value; the edition entry's caption joins three captions.
    QList<DateSearchItem> items{{QStringLiteral("発売日が過ぎた本"), kReleasedBooksPreset},
                                {names.itemCaption(Item::FirstY), Item::FirstY},
                                {QStringLiteral("○") + names.itemCaption(Item::Edition)
                                     + names.itemCaption(Item::EditionY),
                                 Item::EditionY}};
    for (int item : {Item::ScheduleY, Item::LendY, Item::ReadStartY, Item::ReadEndY, Item::Date1Y, Item::Date2Y,
                     Item::Date3Y, Item::Date4Y})
        items.append({names.itemCaption(item), item});
    return items;
}

ReleasedBooksPreset releasedBooksPreset(const QDate& today)
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    ReleasedBooksPreset preset;
    // value(1) is the second fixed Purachase entry; it would give an empty string if that list had
    // fewer than two entries.
    preset.purchase = choiceStartEntries(Item::Purachase).value(1);
    preset.dateItem = Item::ScheduleY;
    // Month and day are zero-padded to two digits: day 5 of month 3 in year Y gives start {Y-10,
    // "03", "05"} and end {Y, "03", "05"}.
    preset.start = {QString::number(today.year() - 10), two(today.month()), two(today.day())};
    preset.end = {QString::number(today.year()), two(today.month()), two(today.day())};
    return preset;
}

QString searchSummary(qsizetype count, qint64 sum, const ItemNames& names, bool detailed)
{
    // Only the detailed search's summary starts with a half-width blank; the units come from the
    // "MainSub" display names 2 and 4, and the sum is grouped by formatThousands.
    return (detailed ? QStringLiteral(" ") : QString()) + QStringLiteral("【検索結果】　") + QString::number(count)
         + names.ItemDisplayName(u"MainSub", 2) + QStringLiteral("　") + formatThousands(sum)
         + names.ItemDisplayName(u"MainSub", 4);
}

}  // namespace quillery
