// import: adds the volumes of a text file to the collection with the
// duplicate check of the data folder's import settings.

#include "cli_progress.h"
#include "command_import_csv.h"
#include "command_parser.h"
#include "commands.h"
#include "exchange/backup.h"
#include "exchange/duplicate_index.h"
#include "exchange/inport.h"

#include <QFileInfo>
#include <algorithm>

namespace quillery::cli {
namespace {

// "1,2,5" or "none" into the key switches; false for anything else.
bool parseKeyItems(const QString& text, DuplicateKeyItems& keys)
{
    // Every switch is cleared first, so "none" leaves all keys off and a list turns on only the
    // items it names. On false, the caller returns a usage error, so the part-filled switches are
    // not used.
    keys.fill(false);
    if (text == u"none")
        return true;
    const QStringList parts = text.split(u',');
    for (const QString& part : parts) {
        bool ok = false;
        // Each part must be a whole number found in kDuplicateKeyItems. Its position there picks
        // the switch. An empty part, as in "1,,2", fails toInt and rejects the whole text. A
        // repeated number just sets the same switch again.
        const int item = part.trimmed().toInt(&ok);
        const auto at = std::find(kDuplicateKeyItems.begin(), kDuplicateKeyItems.end(), item);
        if (!ok || at == kDuplicateKeyItems.end())
            return false;
        keys[size_t(at - kDuplicateKeyItems.begin())] = true;
    }
    return true;
}

// Options given on the command line override the stored settings for this
// run only. Returns an empty text or the usage error.
QString applyOptions(const QCommandLineParser& p, ImportSettings& settings)
{
    // Contradicting pairs are refused before any setting changes, so an error never leaves the
    // settings half-applied.
    if (p.isSet("check") && p.isSet("no-check"))
        return QStringLiteral("--check と --no-check は同時に指定できません");
    if (p.isSet("overwrite") && p.isSet("no-overwrite"))
        return QStringLiteral("--overwrite と --no-overwrite は同時に指定できません");
    if (p.isSet("check"))
        settings.check = true;
    if (p.isSet("no-check"))
        settings.check = false;
    if (p.isSet("overwrite"))
        settings.overwrite = true;
    if (p.isSet("no-overwrite"))
        settings.overwrite = false;
    // The keys are replaced only when --keys is given; otherwise the stored key items stay as they
    // are.
    if (p.isSet("keys") && !parseKeyItems(p.value("keys"), settings.keyItems))
        return QStringLiteral("--keys には 1,2,5,6,13,14,16,29 から選んだ項目番号をカンマ区切りで、または none を指定してください");
    return {};
}

}  // namespace

int runImport(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("import",
                      "import FILE [--ver1] [--check|--no-check] [--keys ITEMS] [--overwrite|--no-overwrite]\n"
                      "       import FILE --csv [--preset NAME | --map FILE] [--encoding E] [--dry-run] [--lookup]",
                      "レコードファイル(--ver1 では初版のバックアップ)の巻を蔵書にインポートします。--csv では "
                      "FILE は見出し行のある他のソフトの CSV か TSV で、列は見出しの名前、プリセット、対応"
                      "ファイルのどれかで項目に対応付けます。指定しない設定はデータフォルダの Setting.ini の "
                      "[Inport] から取り、オプションでその設定が変わることはありません。");
    QCommandLineParser& p = cmd.parser();
    cmd.addOption({"ver1", "ファイルは初版のバックアップ。"});
    cmd.addOption({"check", "登録済みの巻を探す(重複チェック)。"});
    cmd.addOption({"no-check", "登録済みの巻を探さない。"});
    cmd.addOption({"keys", "重複チェックのキー項目: 1,2,5,6,13,14,16,29 から選んだ番号、または none。", "ITEMS"});
    cmd.addOption({"overwrite", "登録済みの巻をインポートする行で上書きする。"});
    cmd.addOption({"no-overwrite", "登録済みの巻の行は取り込まない。"});
    addCsvImportOptions(cmd);
    cmd.addPositionalArgument("FILE", "インポートするファイル。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = p.positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("FILE を 1 つだけ指定してください");
    const QString file = positional.first();
    // With --csv, --ver1 is refused, and so is giving --preset and --map together.
    if (p.isSet("csv") && (p.isSet("ver1") || (p.isSet("preset") && p.isSet("map"))))
        return cmd.usageError("--csv には --preset か --map のどちらか一方を指定し、--ver1 は指定できません");
    // An LZH archive is sent to restore before any session opens.
    if (isArchiveToRestore(file))
        return cmd.usageError("FILE は LZH 書庫です。「quillery-cli restore」で復元してください");

    Session session(options);
    if (!session.open())
        return kFailed;
    const DataFolderPaths folderPaths = DataFolderPaths::forFolder(session.folder.folder);
    // The stored settings are read from the data folder, and only then overridden by the options.
    // So the option checks need an open session first.
    ImportSettings settings = readImportSettings(folderPaths.settings);
    if (const QString error = applyOptions(p, settings); !error.isEmpty())
        return cmd.usageError(error);
    // The file is checked after the session opens, so a missing file is reported through the
    // session's messages.
    if (!QFileInfo(file).isFile()) {
        session.messages.error(QStringLiteral("ファイルが見つかりません。\r\n") + file);
        return kFailed;
    }

    if (p.isSet("csv"))
        return runCsvImport(p, file, session, settings);
    // The CSV options are registered on the same parser. Without --csv they would be silently
    // ignored, so they are refused here.
    if (p.isSet("preset") || p.isSet("map") || p.isSet("encoding") || p.isSet("dry-run") || p.isSet("lookup"))
        return cmd.usageError("--preset、--map、--encoding、--dry-run、--lookup は --csv と一緒に指定してください");

    const ImportRules rules = ImportRules::forDataFolder(folderPaths);
    TerminalProgress progress;
    const ImportContext context{session.store, rules, settings, session.messages, progress,
                                QStringLiteral("インポート")};
    const ImportOutcome outcome = Inport(file, p.isSet("ver1"), context);
    // The counts are printed before the outcome is judged, so they appear even when the command
    // fails.
    printOut(QStringLiteral("added: %1\noverwritten: %2\nskipped: %3\n")
                 .arg(outcome.added)
                 .arg(outcome.overwritten)
                 .arg(outcome.skipped));
    // A run that changed nothing does not need a write. For example, with added 0 and overwritten
    // 0, an unwritten outcome still succeeds. It fails only when abandoned or when a line failed.
    const bool changed = outcome.added + outcome.overwritten > 0;
    if (outcome.abandoned || outcome.failedLine > 0 || (changed && !outcome.written))
        return kFailed;
    return kSuccess;
}

}  // namespace quillery::cli
