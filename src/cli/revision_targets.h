#pragma once
// What revise and exchange share: the --records / --all choice of volumes,
// and the undo snapshot taken just before the change, as the desktop
// program takes it.

#include "command_parser.h"

#include <QList>
#include <functional>

namespace quillery::cli {

void addRecordOptions(CommandParser& cmd);

// Checks the options before the session opens: exactly one of --records and
// --all, record numbers well formed. -1 to go on, or the exit status.
int checkRecordOptions(CommandParser& cmd);

// Opens the collection, resolves the chosen records, takes the undo
// snapshot and runs `change` on them, as the desktop program's bulk revision
// does. Returns the exit status.
using RecordsChange = std::function<bool(CollectionStore&, const QList<int>&, UserMessages&)>;
int changeChosenRecords(CommandParser& cmd, const GlobalOptions& options, const RecordsChange& change);

}  // namespace quillery::cli
