/*
 * Gathers the distinct lines an item holds across the record table, for the reference picker. One
 * path takes every line, optionally narrowed by another item's exact value; the other takes the
 * lines that contain a search text. Both split each record's display text into lines and feed them
 * to a RowCollector. The collector drops empty lines and lines that differ only in letter case,
 * then sorts by collation key when asked.
 */
#include "entry/reference_values.h"

#include "collection/item_text.h"
#include "collection/text_collation.h"
#include "io/text_codec.h"

#include <QSet>
#include <algorithm>

namespace quillery {
namespace {

// Rows without repeats, whatever their letter case.
class RowCollector {
public:
    void add(QStringView line, int record)
    {
        if (line.isEmpty())
            return;
        const QString text = line.toString();
        // The first spelling met wins, so the visiting order decides which letter case and record
        // number a row carries.
        if (seen_.contains(text.toCaseFolded()))
            return;
        seen_.insert(text.toCaseFolded());
        rows_.append({text, record});
    }

    // The rows are moved out, so call this once, after every add.
    QList<ReferenceRow> take(bool sorted)
    {
        if (sorted) {
            // Each collation key is computed once, not inside the comparison. stable_sort keeps
            // rows with equal keys in the order they were added.
            QList<std::pair<QByteArray, ReferenceRow>> keyed;
            keyed.reserve(rows_.size());
            for (ReferenceRow& r : rows_)
                keyed.append({collationKey(r.text), std::move(r)});
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            rows_.clear();
            for (auto& [key, row] : keyed)
                rows_.append(std::move(row));
        }
        return std::move(rows_);
    }

private:
    QSet<QString> seen_;
    QList<ReferenceRow> rows_;
};

}  // namespace

QList<ReferenceRow> referenceRows(const RecordTable& table, const ReferenceQuery& query)
{
    RowCollector rows;
    const bool narrowed = query.narrowItem > 0 && !query.narrowValue.isEmpty();
    const int count = int(table.size());
    for (int i = 0; i < count; ++i) {
        // In unsorted mode records run from last to first, so among duplicates the newest record's
        // spelling and number are kept and come first.
        const int record = query.sorted ? i : count - 1 - i;
        // An exact, case-sensitive comparison of the whole display text. A narrowing item holding
        // several lines matches only when its entire text equals the value.
        if (narrowed && ItemText(table, query.narrowItem, record, ItemForm::Display) != query.narrowValue)
            continue;
        const QString value = ItemText(table, query.item, record, ItemForm::Display);
        for (QStringView line : splitLines(value))
            rows.add(line, record);
    }
    return rows.take(query.sorted);
}

QList<ReferenceRow> findReferenceRows(const RecordTable& table, int item, const QString& find, bool sorted)
{
    RowCollector rows;
    if (find.isEmpty())
        return {};
    // Both sides are upper-cased, so "abc" finds "xABCy". Records always run first to last here.
    const QString wanted = find.toUpper();
    for (int record = 0; record < int(table.size()); ++record) {
        const QString value = ItemText(table, item, record, ItemForm::Display);
        for (QStringView line : splitLines(value))
            if (line.toString().toUpper().contains(wanted))
                rows.add(line, record);
    }
    return rows.take(sorted);
}

}  // namespace quillery
