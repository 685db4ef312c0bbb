// import --csv: adds the volumes of another program's delimited file (CSV or
// TSV with a header row), its columns mapped to items by name, by a preset,
// by a saved mapping or by a mapping file.

#include "command_import_csv.h"

#include "cli_progress.h"
#include "keyring_secret_store.h"
#include "collection/record_line.h"
#include "migration/delimited_file.h"
#include "migration/lookup_completion.h"
#include "migration/mapping_files.h"
#include "migration/migration_import.h"
#include "plugins/acquisition_settings.h"
#include "plugins/host_services.h"
#include "plugins/lookup_state.h"
#include "plugins/request_pacing.h"

#include <algorithm>

namespace quillery::cli {
namespace {

// The mapping the options ask for; an empty text, or the error.
QString chooseMapping(const QCommandLineParser& p, const DelimitedTable& table, const QString& dataFolder,
                      const ItemNames& names, ColumnMapping& mapping)
{
    // --map is tried first, then --preset, then a guess from the header names. runImport refuses
    // --map and --preset together, so only one of them reaches here.
    if (p.isSet("map")) {
        NamedColumns columns;
        QString error;
        if (!readMappingFile(p.value("map"), &columns, &error))
            return error;
        mapping = applyNamedColumns(table.header, columns, names);
        return {};
    }
    if (p.isSet("preset")) {
        const QString name = p.value("preset");
        // Built-in presets are searched before saved mappings. A saved mapping with the same name
        // as a preset is therefore never used.
        if (const MappingPreset* preset = findPreset(name)) {
            mapping = applyNamedColumns(table.header, preset->columns, names);
            return {};
        }
        // The saved mappings are read from the data folder's file only when the name is not a
        // built-in preset.
        const QMap<QString, NamedColumns> saved = readSavedMappings(savedMappingsPath(dataFolder));
        if (!saved.contains(name))
            return QStringLiteral("「%1」という名前の対応はありません（goodreads、librize、または保存した名前）。").arg(name);
        mapping = applyNamedColumns(table.header, saved.value(name), names);
        return {};
    }
    mapping = guessMapping(table.header, names);
    return {};
}

// Prints one line per header column, numbered from 1, naming the target that the mapping gives
// that column.
QString mappingReport(const QStringList& header, const ColumnMapping& mapping, const ItemNames& names)
{
    QString text;
    for (qsizetype c = 0; c < header.size(); ++c)
        text += QStringLiteral("列 %1「%2」→ %3\n").arg(c + 1).arg(header[c], targetCaption(mapping[c], names));
    return text;
}

// Prints one line per planned volume: its source line, whether it adds or overwrites at
// v.position, and the record text found at that position in plan.table.
QString dryRunReport(const MigrationPlan& plan)
{
    QString text;
    for (const PlannedVolume& v : plan.volumes) {
        // The notes of each line follow in the summary.
        text += QStringLiteral("%1\t%2\t%3\n")
                    .arg(v.line)
                    .arg(v.overwrites ? QStringLiteral("上書き No.%1").arg(v.position) : QStringLiteral("追加"))
                    .arg(recordLine(plan.table[size_t(v.position)]));
    }
    return text;
}

// Program folders are created first. If that fails, the outcome is all zeros with written false,
// which makes runCsvImport fail. Otherwise the proxy and request pause are set from the
// acquisition settings, and lookups run only on the positions of the volumes just planned.
CompletionOutcome completeImported(Session& session, const MigrationPlan& plan)
{
    QString error;
    if (!createProgramFolders(session.paths, &error)) {
        printErr(QStringLiteral("quillery-cli: %1\n").arg(error));
        return {0, 0, false, false};
    }
    const DataFolderPaths folder = DataFolderPaths::forFolder(session.folder.folder);
    KeyringSecretStore secrets;
    const AcquisitionSettings settings =
        LoadAcquisitionSettings(folder.itemDownload, session.paths.programSettings, secrets, session.messages);
    pluginServices().setProxy(settings.proxy);
    setRequestPause(std::chrono::milliseconds(settings.requestPauseMs));
    const QList<LookupPlugin> plugins =
        lookupPlugins(LoadSearchPriorityList(folder.pluginOrder, session.messages), settings, session.paths.pluginFolder);
    QList<int> records;
    for (const PlannedVolume& v : plan.volumes)
        records.append(v.position);
    processShopMessageFlag().clear();
    TerminalProgress progress;
    return completeByLookup(session.store, records, plugins, {session.folder.folder, session.paths.exchangeFile},
                            session.messages, progress);
}

}  // namespace

// These options are registered for every import, not only --csv, so runImport can see them and
// refuse them without --csv.
void addCsvImportOptions(CommandParser& cmd)
{
    cmd.addOption({"csv", "ファイルは見出し行のある他のソフトの CSV か TSV。"});
    cmd.addOption({"preset", "--csv で: 既知の書き出し形式 (goodreads、librize) の列か、保存した対応。", "NAME"});
    cmd.addOption({"map", "--csv で: 対応ファイル (JSON: 見出し → 項目番号、skip、authors、other-authors)。",
                 "FILE"});
    cmd.addOption({"encoding", "--csv で: 判定した文字コードの代わりに utf-8、utf-16le、utf-16be、cp932。", "E"});
    cmd.addOption({"dry-run", "--csv で: 保存する内容を表示するだけで、何も書き込まない。"});
    cmd.addOption({"lookup", "--csv で: ISBN のある取り込んだ巻を検索で補完する(空の項目だけ)。"});
}

int runCsvImport(const QCommandLineParser& p, const QString& file, Session& session, const ImportSettings& settings)
{
    // Without --encoding the value stays nullopt and readDelimitedFile chooses the encoding
    // itself. An unknown name returns kUsage directly, since no CommandParser is at hand here.
    std::optional<TextEncoding> encoding;
    if (p.isSet("encoding")) {
        encoding = encodingFromName(p.value("encoding"));
        if (!encoding) {
            printErr(QStringLiteral("quillery-cli: --encoding には utf-8、utf-16le、utf-16be、cp932 のどれかを指定してください\n"));
            return kUsage;
        }
    }
    const DelimitedFile read = readDelimitedFile(file, encoding);
    if (!read.error.isEmpty()) {
        session.messages.error(read.error);
        return kFailed;
    }
    const DataFolderPaths folderPaths = DataFolderPaths::forFolder(session.folder.folder);
    ItemNames names;
    names.LoadItemNames(folderPaths.itemNames);
    ColumnMapping mapping;
    if (const QString error = chooseMapping(p, read.table, session.folder.folder, names, mapping); !error.isEmpty()) {
        session.messages.error(error);
        return kFailed;
    }
    // The encoding and the column report go to stderr, leaving stdout for the dry-run lines and
    // the summary.
    printErr(QStringLiteral("文字コード: %1\n").arg(encodingDisplayName(read.used)) +
             mappingReport(read.table.header, mapping, names));
    // If every column maps to Skip, the command stops before planning, so no empty import is
    // committed.
    if (std::all_of(mapping.begin(), mapping.end(), [](int t) { return t == ImportTarget::Skip; })) {
        session.messages.error(QStringLiteral("見出しの列をどの項目にも対応付けられません。--preset か --map で"
                                              "対応を指定してください。何も取り込んでいません。\r\n") + file);
        return kFailed;
    }

    const LoadedUserCategories folders = LoadUserCategories(
        {folderPaths.userCategories, folderPaths.userCategoryNumbers}, session.messages);
    const ImportRules rules = ImportRules::forDataFolder(folderPaths);
    TerminalProgress progress;
    const MigrationPlan plan = planMigration({read.table, mapping, rules, settings, folders.tree}, session.store,
                                             progress);
    // A dry run prints the plan and returns before commitMigration, so neither the collection nor
    // the undo snapshot is written.
    if (p.isSet("dry-run")) {
        printOut(dryRunReport(plan));
        printOut(migrationSummary(plan, false));
        return kSuccess;
    }
    UndoState undo;
    const MigrationCommit commit = commitMigration(
        plan, {session.store, {folderPaths.userCategories, folderPaths.userCategoryNumbers}, folderPaths.undoSnapshot,
               undo, session.messages});
    // The summary is printed before the error check, so it appears even when the commit reports an
    // error.
    printOut(migrationSummary(plan, commit.written));
    if (!commit.error.isEmpty())
        return kFailed;
    // Lookups run only after the commit has written the volumes. A dry run or a failed write never
    // reaches them.
    if (commit.written && p.isSet("lookup")) {
        const CompletionOutcome completed = completeImported(session, plan);
        printOut(QStringLiteral("検索で補完: %1 件を検索し、%2 件に値を補いました。\n")
                     .arg(completed.lookedUp)
                     .arg(completed.completed));
        if (!completed.written)
            return kFailed;
    }
    return kSuccess;
}

}  // namespace quillery::cli
