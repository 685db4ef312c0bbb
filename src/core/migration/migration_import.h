#pragma once
// The import from another program's delimited file, in two steps so that
// nothing is written until the user has seen what would be stored:
//
// 1. planMigration reads the mapped rows against the collection as it is:
//    each row becomes a volume to add, a volume that overwrites a duplicate,
//    a duplicate left out, or a line skipped with its reason. Folders the
//    tags name and that do not exist yet are planned too.
// 2. commitMigration writes the plan: the undo snapshot first, then the new
//    folders, then the whole collection file at once (atomically), and
//    reloads it. A collection that changed after the plan was made is not
//    written over; the plan must be made again.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "collection/undo_snapshot.h"
#include "exchange/import_progress.h"
#include "exchange/import_rules.h"
#include "exchange/import_settings.h"
#include "migration/column_mapping.h"
#include "migration/delimited_reader.h"
#include "usercat/user_category_files.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quillery {

struct PlannedVolume {
    int line = 0;
    int position = 0;         // the record number it gets (or overwrites)
    bool overwrites = false;  // a duplicate rewritten in place
    QString folder;           // the folder caption, when a tag gave one
    bool newFolder = false;   // that folder is created by the import
    QStringList notes;
};

struct SkippedLine {
    int line = 0;
    QString reason;
};

struct MigrationPlan {
    std::vector<PlannedVolume> volumes;  // in file order
    std::vector<SkippedLine> duplicates; // left out: "already present as No. n"
    std::vector<SkippedLine> skipped;    // could not be read or had nothing to store
    RecordTable table;                   // the whole collection as it would be written
    UserCategoryTree folders;            // with the folders the import creates
    QStringList newFolders;
    quint64 revision = 0;                // the collection's revision the plan was made at
    bool stopped = false;

    int added() const;
    int overwritten() const;
};

struct MigrationInput {
    const DelimitedTable& file;
    const ColumnMapping& mapping;
    const ImportRules& rules;
    const ImportSettings& duplicates;  // the duplicate check of the data folder
    const UserCategoryTree& folders;
};

// Reads every row (progress after each; a stop keeps the rows planned so
// far). The rows' read problems come first among the skipped lines.
MigrationPlan planMigration(const MigrationInput& input, const CollectionStore& store, ImportProgress& progress);

struct MigrationCommit {
    bool written = false;
    QString error;  // shown already; empty when written
};

struct MigrationTarget {
    CollectionStore& store;
    UserCategoryFiles folderFiles;
    QString undoSnapshot;  // Undo.dat
    UndoState& undo;
    UserMessages& messages;
};

MigrationCommit commitMigration(const MigrationPlan& plan, const MigrationTarget& target);

// The summary the window and the command line show: counts, then each
// duplicate and skipped line with its number and reason.
QString migrationSummary(const MigrationPlan& plan, bool written);

}  // namespace quillery
