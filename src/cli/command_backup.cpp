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

// Takes the already lower-cased --type value, so "LZH" and "lzh" both match. "sjis" and "shiftjis"
// give the same kind. Any other text gives nullopt, which runBackup turns into a usage error.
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
                      "データフォルダをバックアップします。lzh はフォルダ全体の LZH 書庫、qlx は蔵書ファイルの"
                      "コピー、sjis・unicode・utf8 はその文字コードの区切りテキストです。--type がなければ"
                      "拡張子で決まります: .lzh、.qlx、.csv (unicode)。");
    cmd.addOption({"type", "lzh、qlx、sjis (shiftjis)、unicode、utf8 のどれか。", "TYPE"});
    cmd.addPositionalArgument("FILE", "書き出すファイル(あれば置き換えます)。");
    // A non-negative status from parse ends the command with that status. A negative one means the
    // options were read and the command goes on.
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("FILE を 1 つだけ指定してください");
    const QString target = positional.first();
    std::optional<BackupType> type;
    if (cmd.parser().isSet("type")) {
        type = backupTypeNamed(cmd.parser().value("type").toLower());
        if (!type)
            return cmd.usageError("--type には lzh、qlx、sjis、unicode、utf8 のどれかを指定してください");
    } else {
        // Without --type, the kind comes only from the target's extension. An extension that
        // backupTypeForPath does not know gives nullopt, so nothing is written until --type is
        // given.
        type = backupTypeForPath(target);
        if (!type)
            return cmd.usageError("FILE の拡張子から種類が決まりません(.lzh、.qlx、.csv)。--type を指定してください");
    }

    // Unlike restore, a backup needs the collection to open. A session that fails to open stops
    // the command before any file is created.
    Session session(options);
    if (!session.open())
        return kFailed;
    // The progress display is closed after MakeBackup returns, whether or not the backup
    // succeeded.
    TerminalProgress progress;
    progress.show(QStringLiteral("バックアップ"));
    const bool saved = MakeBackup(*type, target, session.folder.folder, session.store, session.messages,
                                  progress.asLzhProgress());
    progress.close();
    return saved ? kSuccess : kFailed;
}

int runRestore(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("restore", "restore ARCHIVE",
                      "LZH 書庫をデータフォルダに展開して(同じ名前のファイルは置き換えます)、蔵書を読み込み"
                      "直します。受け付けない書庫、壊れた書庫、途中で切れた書庫では何も変えません。");
    cmd.addPositionalArgument("ARCHIVE", "復元する LZH 書庫。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("ARCHIVE を 1 つだけ指定してください");
    const QString archive = positional.first();
    // The archive is checked before the session opens, so a mistyped path fails without reading or
    // touching the data folder.
    if (!QFileInfo(archive).isFile()) {
        printErr(QStringLiteral("エラー: ファイルが見つかりません。\n") + archive + u'\n');
        return kFailed;
    }

    Session session(options);
    // A collection that cannot be read is what a restore is for: go on as
    // long as the data folder is there.
    if (!session.open() && !QFileInfo(session.folder.folder).isDir())
        return kFailed;
    TerminalProgress progress;
    progress.show(QStringLiteral("復元"));
    // The archive is unpacked into session.folder.folder, which is the folder the check above
    // found.
    const bool restored = RestoreArchive(archive, session.folder.folder, session.messages, session.host,
                                         progress.asLzhProgress());
    progress.close();
    if (!restored)
        return kFailed;
    // The volume count is read from session.store after RestoreArchive returns, so it shows the
    // store's state at that point.
    printOut(QStringLiteral("%1 に復元しました。\nvolumes: %2\n")
                 .arg(session.folder.folder)
                 .arg(session.store.table().size()));
    return kSuccess;
}

}  // namespace quillery::cli
