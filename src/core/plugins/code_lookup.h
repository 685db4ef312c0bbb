#pragma once
// The lookup of one product code through the plug-ins: each plug-in of the
// search priority list in turn (or the default code-lookup plug-in when the
// list is empty) runs with the code, and what it found fills the fields the
// earlier ones left empty. The loop runs on the calling thread (a lookup
// thread in the program); it stops before the next plug-in once the stop
// flag is set.

#include "app/user_messages.h"
#include "collection/item_numbers.h"
#include "plugins/acquisition_settings.h"
#include "plugins/plugin_registry.h"

#include <QString>
#include <array>
#include <functional>

namespace quillery {

struct LookupPlugin {
    QString path;        // plug-in folder + file name
    QString workerName;
    QString showName;    // shown while it runs: "【" + name + "】 にて検索"
};

// The plug-ins a lookup runs, in order.
QList<LookupPlugin> lookupPlugins(const QList<TDLLSet>& priorityList, const AcquisitionSettings& settings,
                                  const QString& pluginFolder);

struct LookupResult {
    bool found = false;
    std::array<QString, kLastItem + 1> fields;  // by item number; item 0 unused
};

// Called before each plug-in runs: its position from 0, the number of
// plug-ins, and the plug-in.
using LookupProgress = std::function<void(int position, int count, const LookupPlugin& plugin)>;

// Runs the plug-ins for `code` (the exchange file is removed before each
// one, so a plug-in that writes nothing found nothing) and merges the first record each one found
// into the result, filling empty fields only (a date counts as empty only
// when its year, month and day all are). A 26-character code (a book's two
// bar codes) fills an empty classification code and price from the second
// bar code and keeps the first 13 characters as the ISBN.
LookupResult runCodeLookup(const QString& code, const QList<LookupPlugin>& plugins, const PluginCallContext& context,
                           UserMessages& messages, const LookupProgress& progress = {});

}  // namespace quillery
