#include "command_parser.h"
#include "commands.h"

namespace quillery::cli {

int runInfo(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("info", "info", "Prints the number of volumes, the collection's stamp and its file.");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!cmd.parser().positionalArguments().isEmpty())
        return cmd.usageError("info takes no arguments");
    Session session(options);
    if (!session.open())
        return kFailed;
    printOut(QStringLiteral("volumes: %1\nstamp: %2\nfile: %3\n")
                 .arg(session.store.table().size())
                 .arg(session.store.loadStamp(), session.store.collectionPath()));
    return kSuccess;
}

}  // namespace quillery::cli
