#pragma once
// The code fetch: the keyword or new-release search handed to the AddISBN
// plug-in, whose codes are appended to the bulk code list. It runs on the
// calling thread (the fetch thread in the program) and reaches the page only
// through BulkRunView.

#include "app/user_messages.h"
#include "bulk/bulk_run_view.h"
#include "plugins/network_failure.h"
#include "plugins/plugin_registry.h"

#include <QString>
#include <QStringList>
#include <optional>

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
    // The first failure of the plug-in's requests; it ended the fetch (a
    // stop the user pressed is one too).
    std::optional<NetworkFailure> failure;
    // For each search the plug-in cut at its limit ("#cut <total>"), how
    // many results the service had.
    QList<qint64> cutTotals;
};

// What the page's line says when a fetch by `pluginName` ended: how many
// codes came, none, or which failure ended it (its detail is failureText),
// and whether the plug-in's limit left results out.
// Empty when no worker call took place (the plug-in could not be run and
// that was reported).
QString codeFetchSummary(const CodeFetchOutcome& outcome, const QString& pluginName);

// A new-release search that may not go ahead ends with its message; nothing
// is appended. A stop ends a new-release search before its next author.
CodeFetchOutcome runCodeFetch(const CodeFetchRequest& request, const CodeFetchPlugin& plugin,
                              const PluginCallContext& context, UserMessages& messages, BulkRunView& view);

}  // namespace quillery
