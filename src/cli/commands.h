/*
 * Declares one entry function per command, all with the same signature, and the Command record
 * that pairs a command name and summary with such a function. The program's main looks up
 * commands() by the first argument that is not a global option, and printUsage lists the same
 * table. A new command therefore needs a declaration here and an entry in that list.
 */
#pragma once
// The commands of quillery-cli. Each takes the arguments after its name and
// returns the exit status: 0 success, 1 refused or failed, 2 usage error.

#include "cli_session.h"

#include <QStringList>

namespace quillery::cli {

// One row of the command table: the name typed on the command line, the one-line summary shown in
// the usage text, and the function to run.
struct Command {
    const char* name;
    const char* summary;
    // Receives the global options read before the command name and only the arguments that follow
    // it.
    int (*run)(const GlobalOptions& options, const QStringList& args);
};

int runInfo(const GlobalOptions& options, const QStringList& args);
int runList(const GlobalOptions& options, const QStringList& args);
int runExport(const GlobalOptions& options, const QStringList& args);
int runAdd(const GlobalOptions& options, const QStringList& args);
int runEdit(const GlobalOptions& options, const QStringList& args);
int runDelete(const GlobalOptions& options, const QStringList& args);
int runIsbn(const GlobalOptions& options, const QStringList& args);
int runReading(const GlobalOptions& options, const QStringList& args);
int runImport(const GlobalOptions& options, const QStringList& args);
int runBackup(const GlobalOptions& options, const QStringList& args);
int runRestore(const GlobalOptions& options, const QStringList& args);
int runTree(const GlobalOptions& options, const QStringList& args);
int runStats(const GlobalOptions& options, const QStringList& args);

int runPlugins(const GlobalOptions& options, const QStringList& args);
int runLookup(const GlobalOptions& options, const QStringList& args);
int runRevise(const GlobalOptions& options, const QStringList& args);
int runExchange(const GlobalOptions& options, const QStringList& args);
int runSort(const GlobalOptions& options, const QStringList& args);
int runPreview(const GlobalOptions& options, const QStringList& args);
int runUserPage(const GlobalOptions& options, const QStringList& args);
int runSearch(const GlobalOptions& options, const QStringList& args);
int runScan(const GlobalOptions& options, const QStringList& args);
int runServe(const GlobalOptions& options, const QStringList& args);

// A static list built on the first call; its order is the order the usage text shows.
const QList<Command>& commands();

}  // namespace quillery::cli
