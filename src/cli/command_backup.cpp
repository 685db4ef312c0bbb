// backup and restore: the data folder as an LZH archive, the collection file
// copied, or the collection as delimited text; an archive unpacked back over
// the data folder.

#include "cli_progress.h"
#include "command_parser.h"
#include "commands.h"
#include "exchange/backup.h"

#include <QFileInfo>

namespace quillery::cli {
namespace {

std::optional<BackupType> backupTypeNamed(const QString& name)
{
    if (name == u"lzh")
        return BackupType::Lzh;
    if (name == u"qlx")
        return BackupType::OwnBackup;
    if (name == u"sjis" || name == u"shiftjis")
        return BackupType::ShiftJisText;
    if (name == u"unicode")
        return BackupType::UnicodeText;
    if (name == u"utf8")
        return BackupType::Utf8Text;
    return std::nullopt;
}

}  // namespace

int runBackup(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("backup", "backup FILE [--type lzh|qlx|sjis|unicode|utf8]",
                      "Saves the data folder: lzh, an archive of the whole folder; qlx, a copy of the\n"
                      "collection file; sjis, unicode or utf8, the collection as delimited text in that\n"
                      "encoding. Without --type the extension decides: .lzh, .qlx, .csv (unicode).");
    cmd.parser().addOption({"type", "lzh, qlx, sjis (or shiftjis), unicode or utf8.", "TYPE"});
    cmd.parser().addPositionalArgument("FILE", "The file to write (replaced when it exists).");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("backup takes exactly one FILE");
    const QString target = positional.first();
    std::optional<BackupType> type;
    if (cmd.parser().isSet("type")) {
        type = backupTypeNamed(cmd.parser().value("type").toLower());
        if (!type)
            return cmd.usageError("--type takes lzh, qlx, sjis, unicode or utf8");
    } else {
        type = backupTypeForPath(target);
        if (!type)
            return cmd.usageError("the extension of FILE names no type (.lzh, .qlx, .csv); give --type");
    }

    Session session(options);
    if (!session.open())
        return kFailed;
    TerminalProgress progress;
    progress.show(QStringLiteral("backup"));
    const bool saved = MakeBackup(*type, target, session.folder.folder, session.store, session.messages,
                                  progress.asLzhProgress());
    progress.close();
    return saved ? kSuccess : kFailed;
}

int runRestore(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("restore", "restore ARCHIVE",
                      "Unpacks an LZH archive over the data folder, replacing files of the same names,\n"
                      "and reloads the collection. A refused, corrupt or truncated archive changes nothing.");
    cmd.parser().addPositionalArgument("ARCHIVE", "The LZH archive to restore.");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("restore takes exactly one ARCHIVE");
    const QString archive = positional.first();
    if (!QFileInfo(archive).isFile()) {
        printErr(QStringLiteral("error: ファイルが見つかりません。\n") + archive + u'\n');
        return kFailed;
    }

    Session session(options);
    // A collection that cannot be read is what a restore is for: go on as
    // long as the data folder is there.
    if (!session.open() && !QFileInfo(session.folder.folder).isDir())
        return kFailed;
    TerminalProgress progress;
    progress.show(QStringLiteral("restore"));
    const bool restored = RestoreArchive(archive, session.folder.folder, session.messages, session.host,
                                         progress.asLzhProgress());
    progress.close();
    if (!restored)
        return kFailed;
    printOut(QStringLiteral("restored into %1\nvolumes: %2\n")
                 .arg(session.folder.folder)
                 .arg(session.store.table().size()));
    return kSuccess;
}

}  // namespace quillery::cli
