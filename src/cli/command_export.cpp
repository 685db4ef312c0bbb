#include "command_parser.h"
#include "commands.h"
#include "exchange/record_file_writer.h"

namespace quillery::cli {

int runExport(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("export", "export FILE [--encoding UNICODE|UTF8|SHIFTJIS]",
                      "Writes the whole collection as a record file (default encoding UNICODE).");
    cmd.parser().addOption({"encoding", "UNICODE, UTF8 or SHIFTJIS.", "NAME", "UNICODE"});
    cmd.parser().addPositionalArgument("FILE", "The file to write (replaced when it exists).");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("export takes exactly one FILE");
    const QString encoding = cmd.parser().value("encoding");
    if (encoding != u"UNICODE" && encoding != u"UTF8" && encoding != u"SHIFTJIS")
        return cmd.usageError("--encoding takes UNICODE, UTF8 or SHIFTJIS");

    Session session(options);
    if (!session.open())
        return kFailed;
    if (session.store.table().empty()) {
        session.messages.information(QStringLiteral("データがありません"));
        return kFailed;
    }
    const WriteResult written = SaveRecordsAs(session.store.table(), positional.first(), encoding);
    if (!written) {
        session.messages.error(QStringLiteral("保存できませんでした。\r\n") + positional.first() + QStringLiteral("\r\n")
                               + written.error);
        return kFailed;
    }
    session.messages.information(QStringLiteral("保存しました"));
    return kSuccess;
}

}  // namespace quillery::cli
