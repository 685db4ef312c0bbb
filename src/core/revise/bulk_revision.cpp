/*
 * Applies a bulk edit to the chosen records of the collection. ReviseColumn writes one value into
 * a column, or a normalized year, month and day into a date column and the two columns after it.
 * ExchangeColumns swaps two columns. Both check the columns first, then rewrite each chosen
 * record's comma text through the store and tell the user when the edit is done.
 */
#include "revise/bulk_revision.h"

#include "collection/comma_text.h"
#include "collection/dates.h"
#include "collection/item_numbers.h"
#include "revise/revision_items.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillery {
namespace {

const QString kDone = QStringLiteral("完了しました");

bool hasLineBreak(const QString& value)
{
    return value.contains(u'\r') || value.contains(u'\n');
}

bool validColumns(std::initializer_list<int> columns)
{
    // The column of Item::Count is never a target of these edits.
    for (int c : columns)
        if (c < 0 || c >= kStoredColumns || c == columnOfItem(Item::Count))
            return false;
    return true;
}

}  // namespace

TYMD revisionDate(const QString& value)
{
    // Reads the date by fixed position: "2000/01/02" gives "2000", "01" and "02"; the separator
    // characters are skipped, not checked.
    return {value.mid(0, 4), value.mid(5, 2), value.mid(8, 2)};
}

bool isPositionalDate(const QString& value)
{
    // "2000/1/1" read by position would give the month "1/" and no day.
    static const QRegularExpression layout(QStringLiteral("^[^/.\\-]{4}([/.\\-][^/.\\-]{2}([/.\\-][^/.\\-]{2})?)?$"));
    // The layout is four characters, then optionally a separator and two more, then optionally
    // another separator and two more: "2000/01" passes, and so does an empty value.
    return value.isEmpty() || layout.match(value).hasMatch();
}

bool ReviseColumn(CollectionStore& store, int column, const QString& value, const QList<int>& records,
                  UserMessages& messages)
{
    // A date column needs the two columns after it for the month and day, so a date column too
    // close to the end is refused.
    if (!validColumns({column}) || (isDateColumn(column) && column + 2 >= kStoredColumns))
        return false;
    if (hasLineBreak(value)) {
        messages.warning(QStringLiteral("改行を含む値には修正できません。"));
        return false;
    }
    QStringList newFields{value};
    if (isDateColumn(column)) {
        if (!isPositionalDate(value)) {
            messages.warning(QStringLiteral("日付「%1」を読み取れません。\r\n"
                                            "yyyy/MM/dd の形式で、月と日は2桁で入力してください（例：2000/01/01）")
                                 .arg(value));
            return false;
        }
        // Counted: a date NormalizeDate rejected must not empty the dates
        // of every chosen volume.
        CountingMessages counted(messages);
        const TYMD date = NormalizeDate(revisionDate(value), counted);
        if (counted.count > 0)
            return false;
        if (date.Y.isEmpty() && !value.isEmpty()) {
            messages.warning(QStringLiteral("日付が正しくありません。\r\n"
                                            "yyyy/MM/dd の形式で入力してください（例：2000/01/01）"));
            return false;
        }
        newFields = {date.Y, date.M, date.D};
    }
    // `last` is the highest field the edit touches: the column itself for a plain value, column +
    // 2 for a date.
    const int last = column + int(newFields.size()) - 1;
    const bool done = store.RewriteRecordLines(records, [&](QStringView line) {
        return editCommaTextFields(line, last, [&](QStringList& fields) {
            for (qsizetype i = 0; i < newFields.size(); ++i)
                fields[column + i] = newFields[i];
        });
    });
    if (done)
        messages.information(kDone);
    return done;
}

bool ExchangeColumns(CollectionStore& store, int columnA, int columnB, const QList<int>& records,
                     UserMessages& messages)
{
    if (!validColumns({columnA, columnB}))
        return false;
    // A date swaps with a date only: month and day move with the year.
    const int span = isDateColumn(columnA) ? 3 : 1;
    if ((span == 3) != isDateColumn(columnB)) {
        messages.warning(QStringLiteral("日付の項目は日付の項目とだけ入換えできます。"));
        return false;
    }
    // With span 3, the fields A to A+2 swap pairwise with B to B+2, and `last` is the highest of
    // those fields.
    const int last = std::max(columnA, columnB) + span - 1;
    const bool done = store.RewriteRecordLines(records, [&](QStringView line) {
        return editCommaTextFields(line, last, [&](QStringList& fields) {
            for (int i = 0; i < span; ++i)
                fields.swapItemsAt(columnA + i, columnB + i);
        });
    });
    if (done)
        messages.information(kDone);
    return done;
}

}  // namespace quillery
