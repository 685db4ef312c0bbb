/*
 * Fills the empty fields of imported volumes from code lookups, in three steps that can run apart.
 * completionCodes picks the records with a valid code. lookUpCodes runs the plug-ins for each code
 * without touching the store. applyCompletion merges what was found into the records as they stand
 * at that moment and rewrites only the changed lines. completeByLookup runs the three in a row.
 * lookupFills and isEmptyField decide, field by field, what may be filled, with a date counting as
 * one field of three items.
 */
#include "migration/lookup_completion.h"

#include "collection/record_line.h"
#include "entry/product_codes.h"

#include <QHash>
#include <algorithm>

namespace quillery {
namespace {

// Items a lookup never sets: the user category, the record's own state, and
// the month and day items (taken with their year).
bool lookupFills(int item)
{
    // Month and day items are left out here because a date is handled through its year item, which
    // covers item + 1 and item + 2.
    return item != Item::Count && item != Item::UKNO && item != Item::ISBN && !isDateMonthItem(item)
        && !isDateDayItem(item);
}

bool isEmptyField(const TBase& record, int item)
{
    // A date counts as empty only when the year and the two items after it are all empty.
    if (isDateYearItem(item))
        return record.text(item).isEmpty() && record.text(item + 1).isEmpty() && record.text(item + 2).isEmpty();
    return record.text(item).isEmpty();
}

}  // namespace

QList<int> volumesToComplete(const RecordTable& table, const QList<int>& records)
{
    QList<int> out;
    for (int r : records) {
        // Record numbers outside the table are passed over.
        if (r < 0 || size_t(r) >= table.size())
            continue;
        const TBase& record = table[size_t(r)];
        // A volume with no code, or with a code that fails the check, is never looked up.
        if (ISBNCD(record.text(Item::ISBN)).isEmpty())
            continue;
        // One empty fillable field is enough, and the break keeps each record in the list once.
        for (int item = 1; item <= kLastItem; ++item)
            if (lookupFills(item) && isEmptyField(record, item)) {
                out.append(r);
                break;
            }
    }
    return out;
}

bool fillEmptyFromLookup(TBase& record, const std::array<QString, kLastItem + 1>& found)
{
    bool filled = false;
    for (int item = 1; item <= kLastItem; ++item) {
        if (!lookupFills(item) || !isEmptyField(record, item))
            continue;
        // A date's three parts are written together when any one was found. A found year 2020 with
        // no month and day writes the year and leaves month and day empty.
        const int parts = isDateYearItem(item) ? 3 : 1;
        bool any = false;
        for (int k = 0; k < parts; ++k)
            any = any || !found[size_t(item + k)].isEmpty();
        if (!any)
            continue;
        for (int k = 0; k < parts; ++k)
            record.setText(item + k, found[size_t(item + k)]);
        filled = true;
    }
    return filled;
}

CompletionCodes completionCodes(const RecordTable& table, const QList<int>& records)
{
    QList<int> todo = volumesToComplete(table, records);
    // Sorting makes the lookups and the progress follow record order, whatever order `records`
    // came in.
    std::sort(todo.begin(), todo.end());
    CompletionCodes codes;
    for (int r : todo)
        codes.append({r, ISBNCD(table[size_t(r)].text(Item::ISBN))});
    return codes;
}

CompletionResults lookUpCodes(const CompletionCodes& codes, const QList<LookupPlugin>& plugins,
                              const PluginCallContext& context, UserMessages& messages, ImportProgress& progress,
                              bool* stopped)
{
    CompletionResults found;
    bool stop = false;
    progress.show(QStringLiteral("検索で補完"));
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // The stop is checked before each code, so a lookup already running finishes first.
        if (progress.stopRequested()) {
            stop = true;
            break;
        }
        const LookupResult result = runCodeLookup(codes[i].second, plugins, context, messages);
        // A record with nothing found has no entry, and applyCompletion then leaves it alone.
        if (result.found)
            found.insert(codes[i].first, result.fields);
        progress.progress(i + 1, codes.size());
    }
    if (!stop)
        progress.close();
    if (stopped)
        *stopped = stop;
    return found;
}

int applyCompletion(CollectionStore& store, const CompletionResults& results)
{
    QList<int> changed;
    QHash<int, QString> lines;
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        if (it.key() < 0 || size_t(it.key()) >= store.table().size())
            continue;
        // The record is copied from the store as it is now, so a value entered after the codes
        // were taken is not replaced. The store changes only through the rewrite below.
        TBase record = store.table()[size_t(it.key())];
        if (fillEmptyFromLookup(record, it.value())) {
            changed.append(it.key());
            lines.insert(it.key(), recordLine(record));
        }
    }
    std::sort(changed.begin(), changed.end());
    qsizetype next = 0;
    // The store hands the lines over in ascending record order.
    if (!store.RewriteRecordLines(changed, [&](QStringView) { return lines.value(changed[next++]); }))
        return -1;
    return int(changed.size());
}

CompletionOutcome completeByLookup(CollectionStore& store, const QList<int>& records,
                                   const QList<LookupPlugin>& plugins, const PluginCallContext& context,
                                   UserMessages& messages, ImportProgress& progress)
{
    CompletionOutcome outcome;
    const CompletionCodes codes = completionCodes(store.table(), records);
    const CompletionResults found = lookUpCodes(codes, plugins, context, messages, progress, &outcome.stopped);
    outcome.lookedUp = int(codes.size());
    const int completed = applyCompletion(store, found);
    // A refused rewrite shows as written false and completed 0.
    outcome.written = completed >= 0;
    outcome.completed = std::max(completed, 0);
    return outcome;
}

}  // namespace quillery
