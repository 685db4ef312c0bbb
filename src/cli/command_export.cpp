/*
 * Writes the whole collection to one record file, in one of three encodings. The encoding name is
 * checked first. Then the session must open, the whole-table write must not be refused, and the
 * table must have rows; only after that does SaveRecordsAs run. Any failure is reported through
 * the session's messages and gives kFailed.
 */
#include "command_parser.h"
#include "commands.h"
#include "collection/whole_table_write.h"
#include "exchange/record_file_writer.h"
#include "io/file_error.h"

namespace quillery::cli {

int runExport(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("export", "export FILE [--encoding UNICODE|UTF8|SHIFTJIS]",
                      "蔵書全体をレコードファイルに書き出します(既定の文字コードは UNICODE)。");
    cmd.addOption({"encoding", "UNICODE、UTF8、SHIFTJIS のどれか。", "NAME", "UNICODE"});
    cmd.addPositionalArgument("FILE", "書き出すファイル(あれば置き換えます)。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("FILE を 1 つだけ指定してください");
    const QString encoding = cmd.parser().value("encoding");
    // The match is exact and case-sensitive, unlike backup's --type: "utf8" is refused.
    if (encoding != u"UNICODE" && encoding != u"UTF8" && encoding != u"SHIFTJIS")
        return cmd.usageError("--encoding には UNICODE、UTF8、SHIFTJIS のどれかを指定してください");

    Session session(options);
    // The refusal is checked only after the collection has opened. A refused write ends the
    // command before any file is created.
    if (!session.open() || refuseWholeTableWrite(session.store, session.messages))
        return kFailed;
    // An empty collection writes no file. It counts as a failure, though it is reported as
    // information rather than an error.
    if (session.store.table().empty()) {
        session.messages.information(QStringLiteral("データがありません"));
        return kFailed;
    }
    const WriteResult written = SaveRecordsAs(session.store.table(), positional.first(), encoding);
    // WriteResult tests false on failure, and its error adds the reason to the message about the
    // target path.
    if (!written) {
        session.messages.error(
            fileFailureMessage(QStringLiteral("保存できませんでした。"), positional.first(), written.error));
        return kFailed;
    }
    session.messages.information(QStringLiteral("保存しました"));
    return kSuccess;
}

}  // namespace quillery::cli
