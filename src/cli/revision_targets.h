#pragma once
// What revise and exchange share: the --records / --all choice of volumes,
// and the undo snapshot taken just before the change, as the desktop
// program takes it.

#include "command_parser.h"

#include <QList>

namespace quillery::cli {

void addRecordOptions(QCommandLineParser& p);

// The record numbers chosen on the command line, checked against the loaded
// collection. Returns -1 to go on with `records` filled, or the exit status.
int chosenRecords(CommandParser& cmd, Session& session, QList<int>& records);

// Checks the options before the session opens: exactly one of --records and
// --all, record numbers well formed. -1 to go on, or the exit status.
int checkRecordOptions(CommandParser& cmd);

// Copies the collection file to the data folder's Undo.dat.
void takeUndoSnapshot(Session& session);

}  // namespace quillery::cli
