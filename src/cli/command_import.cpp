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
    keys.fill(false);
    if (text == u"none")
        return true;
    const QStringList parts = text.split(u',');
    for (const QString& part : parts) {
        bool ok = false;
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
    if (p.isSet("check") && p.isSet("no-check"))
        return QStringLiteral("--check and --no-check exclude each other");
    if (p.isSet("overwrite") && p.isSet("no-overwrite"))
        return QStringLiteral("--overwrite and --no-overwrite exclude each other");
    if (p.isSet("check"))
        settings.check = true;
    if (p.isSet("no-check"))
        settings.check = false;
    if (p.isSet("overwrite"))
        settings.overwrite = true;
    if (p.isSet("no-overwrite"))
        settings.overwrite = false;
    if (p.isSet("keys") && !parseKeyItems(p.value("keys"), settings.keyItems))
        return QStringLiteral("--keys takes item numbers out of 1,2,5,6,13,14,16,29 separated by commas, or none");
    return {};
}

}  // namespace

int runImport(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("import",
                      "import FILE [--ver1] [--check|--no-check] [--keys ITEMS] [--overwrite|--no-overwrite]\n"
                      "       import FILE --csv [--preset NAME | --map FILE] [--encoding E] [--dry-run] [--lookup]",
                      "Adds the volumes of a record file (or a first-release backup with --ver1) to the\n"
                      "collection. With --csv, FILE is another program's CSV or TSV with a header row, its\n"
                      "columns mapped to items by name, a preset or a mapping file. Settings not given come\n"
                      "from [Inport] of the data folder's Setting.ini; the options do not change them.");
    QCommandLineParser& p = cmd.parser();
    p.addOption({"ver1", "The file is a backup of the first release."});
    p.addOption({"check", "Look for volumes already present."});
    p.addOption({"no-check", "Do not look for volumes already present."});
    p.addOption({"keys", "Key items of the duplicate check: numbers out of 1,2,5,6,13,14,16,29, or none.", "ITEMS"});
    p.addOption({"overwrite", "Rewrite a volume already present with the imported line."});
    p.addOption({"no-overwrite", "Leave a line out when its volume is already present."});
    addCsvImportOptions(p);
    p.addPositionalArgument("FILE", "The file to import.");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = p.positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError("import takes exactly one FILE");
    const QString file = positional.first();
    if (p.isSet("csv") && (p.isSet("ver1") || (p.isSet("preset") && p.isSet("map"))))
        return cmd.usageError("--csv takes either --preset or --map, and not --ver1");
    if (isArchiveToRestore(file))
        return cmd.usageError("FILE is an LZH archive; restore it with 'quillery-cli restore'");

    Session session(options);
    if (!session.open())
        return kFailed;
    const DataFolderPaths folderPaths = DataFolderPaths::forFolder(session.folder.folder);
    ImportSettings settings = readImportSettings(folderPaths.settings);
    if (const QString error = applyOptions(p, settings); !error.isEmpty())
        return cmd.usageError(error);
    if (!QFileInfo(file).isFile()) {
        session.messages.error(QStringLiteral("ファイルが見つかりません。\r\n") + file);
        return kFailed;
    }

    if (p.isSet("csv"))
        return runCsvImport(p, file, session, settings);
    if (p.isSet("preset") || p.isSet("map") || p.isSet("encoding") || p.isSet("dry-run") || p.isSet("lookup"))
        return cmd.usageError("--preset, --map, --encoding, --dry-run and --lookup go with --csv");

    const ImportRules rules = ImportRules::forDataFolder(folderPaths);
    TerminalProgress progress;
    const ImportContext context{session.store, rules, settings, session.messages, progress,
                                QStringLiteral("import")};
    const ImportOutcome outcome = Inport(file, p.isSet("ver1"), context);
    printOut(QStringLiteral("added: %1\noverwritten: %2\nskipped: %3\n")
                 .arg(outcome.added)
                 .arg(outcome.overwritten)
                 .arg(outcome.skipped));
    const bool changed = outcome.added + outcome.overwritten > 0;
    if (outcome.abandoned || outcome.failedLine > 0 || (changed && !outcome.written))
        return kFailed;
    return kSuccess;
}

}  // namespace quillery::cli
