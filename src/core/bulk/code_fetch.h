#pragma once
// The code fetch: the keyword or new-release search handed to the AddISBN
// plug-in, whose codes are appended to the bulk code list. It runs on the
// calling thread (the fetch thread in the program) and reaches the page only
// through BulkRunView.

#include "app/user_messages.h"
#include "bulk/bulk_run_view.h"
#include "plugins/plugin_registry.h"

#include <QString>
#include <QStringList>

namespace quillery {

struct CodeFetchPlugin {
    QString path;  // plug-in folder + file name
    QString workerName;
    QString showName;
    bool newReleases = false;  // from its companion settings file
};

struct CodeFetchRequest {
    bool newReleases = false;
    // Keyword search
    QString title;
    QString author;
    QString publisher;
    // New-release search: the year and month as typed, and the collection's
    // first authors (distinctFirstAuthors).
    QString year;
    QString month;
    QStringList authors;
};

struct CodeFetchOutcome {
    bool ran = false;  // at least one worker call took place
    int codes = 0;     // lines appended to the bulk code list
};

// A new-release search that may not go ahead ends with its message; nothing
// is appended. A stop ends a new-release search before its next author.
CodeFetchOutcome runCodeFetch(const CodeFetchRequest& request, const CodeFetchPlugin& plugin,
                              const PluginCallContext& context, UserMessages& messages, BulkRunView& view);

}  // namespace quillery
