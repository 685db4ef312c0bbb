#pragma once
// "Complete by lookup": imported volumes that carry an ISBN and have empty
// fields are looked up through the plug-ins, one code after the other, and
// what was found fills only their empty fields (a date only when all three
// parts are empty). An imported value is never replaced. The changed
// volumes are written in one guarded rewrite at the end, also after a stop.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "exchange/import_progress.h"
#include "plugins/code_lookup.h"

#include <QHash>
#include <QList>

namespace quillery {

// The volumes among `records` worth a lookup: a valid ISBN or JAN code and
// at least one empty field a lookup can fill.
QList<int> volumesToComplete(const RecordTable& table, const QList<int>& records);

// Fills the empty fields of `record` from `found`; true when any was filled.
bool fillEmptyFromLookup(TBase& record, const std::array<QString, kLastItem + 1>& found);

// The codes to look up, by record number (what a lookup thread takes with it).
using CompletionCodes = QList<std::pair<int, QString>>;
CompletionCodes completionCodes(const RecordTable& table, const QList<int>& records);

// What was found for each record. Runs the plug-ins on the calling thread
// (a worker in the desktop program) and touches no collection; a stop ends
// it before the next code.
using CompletionResults = QHash<int, std::array<QString, kLastItem + 1>>;
CompletionResults lookUpCodes(const CompletionCodes& codes, const QList<LookupPlugin>& plugins,
                              const PluginCallContext& context, UserMessages& messages, ImportProgress& progress,
                              bool* stopped = nullptr);

// Fills the empty fields of the volumes as they are now and writes the
// changed ones in one guarded rewrite. The number of volumes that took a
// value, or -1 when the rewrite was refused.
int applyCompletion(CollectionStore& store, const CompletionResults& results);

struct CompletionOutcome {
    int lookedUp = 0;   // volumes that went to the lookup
    int completed = 0;  // volumes that took at least one value
    bool stopped = false;
    bool written = true;  // false when the rewrite was refused or failed
};

CompletionOutcome completeByLookup(CollectionStore& store, const QList<int>& records,
                                   const QList<LookupPlugin>& plugins, const PluginCallContext& context,
                                   UserMessages& messages, ImportProgress& progress);

}  // namespace quillery
