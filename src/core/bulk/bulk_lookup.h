#pragma once
// The bulk lookup through the PackageSearch plug-in: every code of the bulk
// code list is handed to the plug-in in turn, and what it wrote for the code
// becomes one line of the result file. The result file is built beside the
// exchange file (its name + "01") and takes the exchange file's place at the
// end, also after a stop, so the volumes found so far are never lost.
//
// The plug-in's code check takes each handled code off the bulk code list
// and moves the page's progress (see the host services); a code it never
// checked stays in the list for another run.

#include "app/user_messages.h"
#include "bulk/bulk_run_view.h"
#include "bulk/bulk_tally.h"
#include "plugins/plugin_record.h"
#include "plugins/plugin_registry.h"

#include <QString>
#include <QStringList>

namespace quillery {

struct BulkLookupPlugin {
    QString path;  // plug-in folder + file name
    QString workerName;
    QString showName;
};

// The codes of the bulk code list: its text split as comma text, so commas,
// spaces and line breaks all separate codes.
QStringList bulkCodes(const QString& listText);

// The exchange file's path + "01".
QString bulkResultPath(const QString& exchangeFile);

struct BulkLookupOutcome {
    int handled = 0;   // codes handed to the plug-in
    int found = 0;     // codes that gave a result line
    bool stopped = false;
    // "<code>：<reason>" for each code whose answer was not a volume the
    // program can read (see checkPluginRecord); those codes gave no row.
    QStringList refused;
    QString error;     // the result file could not take the exchange file's place
    BulkTally tally;   // what became of each handled code
};

// `keptLines` are the volumes an earlier run found that are still shown:
// another run after a stop adds its volumes to them.
BulkLookupOutcome runBulkLookup(const QStringList& codes, const BulkLookupPlugin& plugin,
                                const PluginCallContext& context, UserMessages& messages, BulkRunView& view,
                                const QStringList& keptLines = {});

// Writes `lines` as the result file and puts it in the exchange file's place.
// Empty text when that worked; otherwise the message for the user.
QString replaceExchangeFile(const QStringList& lines, const QString& exchangeFile);

// The message about the codes whose answers were refused; empty when none.
QString refusedAnswersMessage(const QStringList& refused);

}  // namespace quillery
