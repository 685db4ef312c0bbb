#pragma once
// The import: adds the volumes of a text file to the collection, one line
// per volume, in the current line format or the first release's ("Ver1"),
// with an optional duplicate check that leaves a duplicate out or rewrites
// it in place.
//
// The import works on a copy of the collection table and writes the
// collection file once at the end, atomically, then reloads it; a stop or a
// failing line still writes what was imported before it, and a failed write
// leaves the old file and the table as they were.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "exchange/import_progress.h"
#include "exchange/import_rules.h"
#include "exchange/import_settings.h"

#include <QString>

namespace quillery {

struct ImportContext {
    CollectionStore& store;
    const ImportRules& rules;
    const ImportSettings& settings;
    UserMessages& messages;
    ImportProgress& progress;
    QString caption = QStringLiteral("Quillery");  // the wait window's caption
};

struct ImportOutcome {
    bool fileFound = false;
    int added = 0;
    int overwritten = 0;
    int skipped = 0;  // duplicates left out
    bool stopped = false;
    int failedLine = 0;  // 1-based number of the line that could not be read; 0 for none
    bool written = false;  // the collection file was rewritten
    bool abandoned = false;  // nothing done: the file could not be read or changed behind our back
};

ImportOutcome Inport(const QString& path, bool ver1, const ImportContext& context);

// The import as the dialog, the plug-in service and bulk registration run
// it: rules and settings read from the data folder at the time of the call.
ImportOutcome InportIntoDataFolder(const QString& path, bool ver1, const DataFolderPaths& folder,
                                   CollectionStore& store, UserMessages& messages, ImportProgress& progress,
                                   const QString& caption = QStringLiteral("Quillery"));

// The message of a failing line: the file and the line's 1-based number.
QString importFailedLineMessage(const QString& path, int lineNumber);

}  // namespace quillery
