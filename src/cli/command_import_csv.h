#pragma once
// The --csv form of the import command.

#include "command_parser.h"
#include "exchange/import_settings.h"

#include <QCommandLineParser>

namespace quillery::cli {

void addCsvImportOptions(CommandParser& cmd);
int runCsvImport(const QCommandLineParser& parser, const QString& file, Session& session,
                 const ImportSettings& settings);

}  // namespace quillery::cli
