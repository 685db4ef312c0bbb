/*
 * Produces the text of any item of a record in display, grouping or year-month form. The integer
 * items, the cover path and the split dates are handled first, and everything else falls back to
 * the stored field text. GroupingKeyReader returns the same grouping key as a view: into the
 * record where no conversion is needed, otherwise into its own reused string.
 */
#include "collection/item_text.h"

#include "collection/item_grouping.h"

namespace quillery {
namespace {

// Item 38 grouped: a web address by its scheme, host and one "/"; a local
// path by its folder (without the trailing separator). Both separators count,
// since stored paths may come from Windows.
QStringView coverGroupingKey(QStringView cover)
{
    const qsizetype scheme = cover.indexOf(u"//");
    if (scheme >= 0) {
        const qsizetype afterScheme = scheme + 2;
        const qsizetype slash = cover.indexOf(u'/', afterScheme);
        return slash < 0 ? cover.first(afterScheme) : cover.first(slash + 1);
    }
    // For a path the later of the two kinds of separator wins: img/covers/a.jpg gives img/covers.
    // A bare file name has no separator and groups under the empty key.
    const qsizetype sep = std::max(cover.lastIndexOf(u'\\'), cover.lastIndexOf(u'/'));
    return sep < 0 ? QStringView() : cover.first(sep);
}

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString dateText(const TBase& r, int yearItem, ItemForm form)
{
    // Grouping uses the year alone; the other forms join year and month, and Display adds the day.
    if (form == ItemForm::Grouping)
        return r.text(yearItem).toString();
    QString s = r.text(yearItem).toString();
    s += u'/';
    s += r.text(yearItem + 1);
    if (form == ItemForm::Display) {
        s += u'/';
        s += r.text(yearItem + 2);
    }
    // When every part is empty only the slashes remain, and these count as no date. A partial date
    // such as year 2020 without month and day stays "2020//" in Display form.
    if (s == u"//" || s == u"/")
        return {};
    return s;
}

}  // namespace

QString ItemText(const TBase& r, int item, ItemForm form)
{
    if (item == Item::BRNO)
        return QString::number(r.BRNO);
    if (item == Item::Count)
        return QString::number(r.Count);
    // Day items never give text on their own: dates are read through their year item.
    if (item < 0 || item > kLastItem || isDateDayItem(item))
        return {};
    if (item == Item::FrontCover) {
        const QStringView cover = r.text(item);
        if (cover.isEmpty() || form == ItemForm::YearMonth)
            return {};
        return form == ItemForm::Grouping ? coverGroupingKey(cover).toString() : cover.toString();
    }
    if (isDateYearItem(item))
        return dateText(r, item, form);
    if (form == ItemForm::Grouping) {
        if (item == Item::TitleKana || item == Item::Author1Kana || item == Item::Author2Kana)
            return kanaRowKey(r.text(item));
        if (item == Item::Volume)
            return halfWidthFold(r.text(item));
    }
    return r.text(item).toString();
}

GroupingKeyReader::Key GroupingKeyReader::of(const TBase& r)
{
    const int item = item_;
    if (item == Item::FrontCover)
        return {coverGroupingKey(r.text(item)), true};
    // Whatever is not plain stored text (item 0, item 20, the day items, out-of-range numbers),
    // along with the converted items, goes through ItemText below.
    const bool stored = item >= 1 && item <= kLastItem && !isDateDayItem(item) && item != Item::Count;
    const bool plain = stored && item != Item::TitleKana && item != Item::Author1Kana && item != Item::Author2Kana
                       && item != Item::Volume;
    // A volume in ASCII folds to itself.
    if (plain || (item == Item::Volume && isAscii(r.text(item))))
        return {r.text(item), true};  // a date's year item groups by the year as stored
    // made_ is overwritten on every key that is not in the record, so such a view is valid only
    // until the next call of of().
    made_ = ItemText(r, item, ItemForm::Grouping);
    return {made_, false};
}

QString ItemText(const RecordTable& table, int item, int index, ItemForm form)
{
    // The index is checked for sign before the cast, so a negative index never wraps to a large
    // size_t.
    if (index < 0 || size_t(index) >= table.size())
        return {};
    return ItemText(table[size_t(index)], item, form);
}

}  // namespace quillery
