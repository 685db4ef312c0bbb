/*
 * Holds the candidate rows of a lookup for the 33 fetchable entry items, reading each row's value
 * as text from a form or a record and joining date rows as "Y/M/D". newCandidateRows ticks rows by
 * the fill permissions, takeCandidateValues fills empty rows from each fetched record in turn, and
 * mergeCandidates writes the ticked values into the form. permittedFieldsFilled and
 * tickedRowsFilled tell a lookup when it can stop.
 */
#include "entry/lookup_candidates.h"

namespace quillery {
namespace {

template <typename TextOf>
QString valueOf(int row, TextOf textOf)
{
    // A row is an entry item index with one item, or three for a date: year "2020", month "" and
    // day "5" give "2020//5", and all three empty give "//".
    const QList<int> items = itemsOfEntryIndex(row);
    if (items.size() == 1)
        return textOf(items[0]);
    return textOf(items[0]) + u'/' + textOf(items[1]) + u'/' + textOf(items[2]);
}

}  // namespace

bool isDateCandidateRow(int row)
{
    return itemsOfEntryIndex(row).size() == 3;
}

bool isEmptyCandidateValue(const QString& value)
{
    return value.isEmpty() || value == u"//";
}

QString candidateValue(const VolumeFields& fields, int row)
{
    return valueOf(row, [&](int item) { return fields[size_t(item)]; });
}

QString candidateValue(const TBase& record, int row)
{
    return valueOf(row, [&](int item) { return record.text(item).toString(); });
}

CandidateRows newCandidateRows(const std::array<bool, kFetchableEntryItems>& permissions)
{
    CandidateRows rows;
    for (int row = 0; row < kFetchableEntryItems; ++row)
        rows[size_t(row)].ticked = permissions[size_t(row)];
    return rows;
}

void takeCandidateValues(CandidateRows& rows, const TBase& found)
{
    for (int row = 0; row < kFetchableEntryItems; ++row) {
        CandidateRow& r = rows[size_t(row)];
        // A row that already holds a value keeps it; a later record fills only rows still empty.
        if (!isEmptyCandidateValue(r.value))
            continue;
        const QString value = candidateValue(found, row);
        // An empty date "//" is stored as an empty string, so the row stays open for a later
        // record.
        r.value = isEmptyCandidateValue(value) ? QString() : value;
    }
}

void mergeCandidates(VolumeFields& form, const CandidateRows& rows, bool overwrite)
{
    for (int row = 0; row < kFetchableEntryItems; ++row) {
        const CandidateRow& r = rows[size_t(row)];
        // What was fetched empty never replaces anything, in either mode.
        if (!r.ticked || isEmptyCandidateValue(r.value))
            continue;
        const QString current = candidateValue(form, row);
        // In fill-blanks mode a date counts as holding something when any part does, so "//3" is
        // kept whole.
        if (!overwrite && !isEmptyCandidateValue(current))
            continue;
        const QList<int> items = itemsOfEntryIndex(row);
        if (items.size() == 1) {
            form[size_t(items[0])] = r.value;
            continue;
        }
        // Only the first three parts are used and empty parts are skipped: "2021//" replaces the
        // year and keeps the month and day.
        const QStringList parts = r.value.split(u'/');
        for (int part = 0; part < 3 && part < parts.size(); ++part)
            if (!parts[part].isEmpty())
                form[size_t(items[part])] = parts[part];
    }
}

QStringList candidateRowCaptions(const ItemNames& names)
{
    QStringList captions;
    for (int row = 0; row < kFetchableEntryItems; ++row)
        captions.append(names.itemCaption(itemsOfEntryIndex(row).front()));
    return captions;
}

bool permittedFieldsFilled(const VolumeFields& fields, const std::array<bool, kFetchableEntryItems>& permissions)
{
    for (int row = 0; row < kFetchableEntryItems; ++row)
        if (permissions[size_t(row)] && isEmptyCandidateValue(candidateValue(fields, row)))
            return false;
    return true;
}

bool tickedRowsFilled(const CandidateRows& rows)
{
    // An unticked row never keeps the rows from counting as filled.
    for (const CandidateRow& row : rows)
        if (row.ticked && isEmptyCandidateValue(row.value))
            return false;
    return true;
}

}  // namespace quillery
