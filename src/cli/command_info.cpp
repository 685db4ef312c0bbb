/*
 * Prints the collection's volume count, load stamp and file path, in three "key: value" lines.
 */
#include "command_parser.h"
#include "commands.h"

namespace quillery::cli {

int runInfo(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("info", "info", "蔵書の巻数、蔵書ファイルの更新日時 (stamp) とその場所 (file) を表示します。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!cmd.parser().positionalArguments().isEmpty())
        return cmd.usageError("info には引数を指定できません");
    Session session(options);
    if (!session.open())
        return kFailed;
    printOut(QStringLiteral("volumes: %1\nstamp: %2\nfile: %3\n")
                 .arg(session.store.table().size())
                 .arg(session.store.loadStamp(), session.store.collectionPath()));
    return kSuccess;
}

}  // namespace quillery::cli
