#pragma once
// The lookup of one product code through the plug-ins: each plug-in of the
// search priority list in turn (or the default code-lookup plug-in when the
// list is empty) runs with the code, and what it found fills the fields the
// earlier ones left empty. The loop runs on the calling thread (a lookup
// thread in the program); it stops before the next plug-in once the stop
// flag is set.

#include "app/user_messages.h"
#include "collection/item_numbers.h"
#include "entry/fetched_fill.h"
#include "plugins/acquisition_settings.h"
#include "plugins/lookup_outcome.h"
#include "plugins/plugin_registry.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace quillery {

struct LookupPlugin {
    QString path;        // plug-in folder + file name
    QString workerName;
    QString showName;    // shown while it runs: "【" + name + "】 にて検索"
};

// The plug-ins a lookup runs, in order.
QList<LookupPlugin> lookupPlugins(const QList<TDLLSet>& priorityList, const AcquisitionSettings& settings,
                                  const QString& pluginFolder);

// What one plug-in of a lookup came to.
enum class SourceAnswer {
    NotAsked,   // not run: stopped before it, or nothing was left to fill
    Found,
    NotFound,
    Failed,     // the network failed (or stop was pressed) while it ran
    PluginFailed,  // the plug-in could not be run, or what it wrote could not be read (both reported)
};

struct LookupSourceReport {
    LookupPlugin plugin;
    SourceAnswer answer = SourceAnswer::NotAsked;
    QList<int> filledItems;  // the items its record filled, in item order
};

struct LookupResult {
    bool found = false;
    CodeVerdict verdict;
    QList<PluginAttempt> attempts;
    std::array<QString, kLastItem + 1> fields;  // by item number; item 0 unused
    QList<LookupSourceReport> sources;          // one per plug-in, in order
    bool complete = false;  // stopped asking: every field it may fill was filled
};

// Called before each plug-in runs: its position from 0, the number of
// plug-ins, and the plug-in.
using LookupProgress = std::function<void(int position, int count, const LookupPlugin& plugin)>;

// Called after a plug-in ran and may have written the exchange file: reads
// what it found and takes it. False ends the loop (a line that could not be
// read).
using LookupResultsTaker = std::function<bool()>;

// Asked after each plug-in's results were taken: true when nothing is left
// for the next plug-ins to fill, which ends the loop.
using LookupComplete = std::function<bool()>;

// The loop every lookup shares: for each plug-in in order, announce it,
// stop when the stop flag is set, run it with `code` and hand its results
// on; stop once `complete` says nothing is left to fill. The exchange file
// is removed before each run, so a plug-in that writes nothing found
// nothing. A plug-in that cannot be loaded has been reported by
// RunPluginWorker; the next one runs. Gives each plug-in run with what the
// host services met during it (judgeCode tells the code's outcome).
QList<PluginAttempt> runLookupLoop(const QString& code, const QList<LookupPlugin>& plugins,
                                   const PluginCallContext& context, UserMessages& messages,
                                   const LookupProgress& progress, const LookupResultsTaker& takeResults,
                                   const LookupComplete& complete = {});

// The shop end message is wanted when the default plug-in runs (an empty
// list) or when the only plug-in of the list is a shop's ("amazon" in its
// file name).
bool wantsShopMessage(const QList<TDLLSet>& priorityList);

// A book's two bar codes in one 26-character code: the first is the ISBN,
// the second "192" + classification code + price + check digit.
struct TwoRowBarcode {
    QString isbn;
    QString classification;
    QString price;  // decimal without leading zeros; "0" when not a number
};
std::optional<TwoRowBarcode> splitTwoRowBarcode(const QString& code);

// Runs the plug-ins for `code` (the exchange file is removed before each
// one, so a plug-in that writes nothing found nothing) and merges the first record each one found
// into the result, filling empty fields only (a date counts as empty only
// when its year, month and day all are). A 26-character code (a book's two
// bar codes) fills an empty classification code and price from the second
// bar code and keeps the first 13 characters as the ISBN. With
// `permissions` (the data folder's fill permissions), the lookup stops
// asking once every permitted field is filled. The result tells, per
// plug-in, what it answered and which fields its record filled.
LookupResult runCodeLookup(const QString& code, const QList<LookupPlugin>& plugins, const PluginCallContext& context,
                           UserMessages& messages, const LookupProgress& progress = {},
                           const std::optional<std::array<bool, kFetchableEntryItems>>& permissions = {});

}  // namespace quillery
