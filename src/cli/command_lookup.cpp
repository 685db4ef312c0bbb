/*
 * Looks up one product code with the data folder's lookup plugins, or with a single plugin, and
 * prints what was found; nothing is saved. The code is checked before the session opens. The
 * program folders are then created, and the proxy, pause and timeout are set before any request.
 * Output is either a per-service report, or a one-row JSON array shaped like list's, with every
 * item from 0 to kLastItem.
 */
#include "command_parser.h"
#include "commands.h"
#include "app/stop_flag.h"
#include "collection/item_names.h"
#include "collection/item_text.h"
#include "collection/record_line.h"
#include "entry/fetched_fill.h"
#include "entry/product_codes.h"
#include "keyring_secret_store.h"
#include "plugins/code_lookup.h"
#include "plugins/default_priority_list.h"
#include "plugins/host_services.h"
#include "plugins/lookup_state.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillery::cli {
namespace {

// NotAsked is told apart by result.complete: either every wanted item was already filled, or the
// search was stopped.
QString answerText(const LookupResult& result, SourceAnswer answer)
{
    switch (answer) {
    case SourceAnswer::Found:
        return QStringLiteral("見つかりました。");
    case SourceAnswer::NotFound:
        return QStringLiteral("見つかりませんでした。");
    case SourceAnswer::Failed:
        return QStringLiteral("通信に失敗しました。");
    case SourceAnswer::PluginFailed:
        return QStringLiteral("プラグインを実行できませんでした。");
    case SourceAnswer::NotAsked:
        break;
    }
    return result.complete ? QStringLiteral("問い合わせていません（取得する項目はすべて埋まりました）。")
                           : QStringLiteral("問い合わせていません（検索を中止しました）。");
}

// A field's value on one line: a date as year/month/day, line breaks as " / ".
QString shownValue(const LookupResult& result, int item)
{
    // A date is stored as a year item followed by its month and day at item+1 and item+2.
    if (isDateYearItem(item))
        return result.fields[item] + u'/' + result.fields[item + 1] + u'/' + result.fields[item + 2];
    // The field is copied before the replacement, since the result is const. Only CRLF is joined;
    // a lone line feed is left as it is.
    return QString(result.fields[item]).replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
}

// Per service: what it answered, then each field its record filled.
QString sourcesReport(const LookupResult& result, const ItemNames& names)
{
    QString out;
    for (const LookupSourceReport& source : result.sources) {
        out += QStringLiteral("【%1】 %2").arg(source.plugin.showName, answerText(result, source.answer));
        if (source.answer == SourceAnswer::Found && source.filledItems.isEmpty())
            out += QStringLiteral("埋めた項目はありません。");
        out += u'\n';
        for (int item : source.filledItems)
            out += QStringLiteral("  %1: %2\n").arg(names.itemCaption(item), shownValue(result, item));
    }
    return out;
}

}  // namespace

int runLookup(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("lookup", "lookup CODE [--plugin FILE] [--sources]",
                      "データフォルダの検索優先順位のプラグイン(または 1 つのプラグイン)で商品コードを検索し、"
                      "見つかったデータを「list --format json」と同じ形ですべての項目について表示します。"
                      "取得を許可した項目がすべて埋まると、それ以降は問い合わせません。何も保存しません。");
    cmd.addOption({"plugin", "このプラグインだけを使う(DLL/ のファイル名かパス)。", "FILE"});
    cmd.addOption({"sources", "データの代わりに、サービスごとの答えと、埋めた項目と"
                                       "その値を表示する。"});
    cmd.addPositionalArgument("CODE", "ISBN、JAN コード、または商品番号。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList codes = cmd.parser().positionalArguments();
    if (codes.size() != 1)
        return cmd.usageError("コードを 1 つ指定してください");
    const QString code = codes.first();
    // The check runs on a copy with the hyphens removed, and any code ISBNCD rejects stops here.
    // The lookup itself still receives the code as typed.
    if (ISBNCD(QString(code).remove(u'-')).isEmpty()) {
        printErr(QStringLiteral("quillery-cli: ISBNが間違っています。 %1\n").arg(code));
        return kFailed;
    }

    Session session(options);
    if (!session.open())
        return kFailed;
    // The exchange file lives in temp/, which a fresh program folder lacks.
    if (QString error; !createProgramFolders(session.paths, &error)) {
        printErr(QStringLiteral("quillery-cli: %1\n").arg(error));
        return kFailed;
    }
    const DataFolderPaths folder = DataFolderPaths::forFolder(session.folder.folder);
    KeyringSecretStore secrets;
    const AcquisitionSettings settings =
        LoadAcquisitionSettings(folder.itemDownload, session.paths.programSettings, secrets, session.messages);
    // These settings apply to the whole process and are set before any request, so every plugin
    // call uses them.
    pluginServices().setProxy(settings.proxy);
    setRequestPause(std::chrono::milliseconds(settings.requestPauseMs));
    setHttpTimeout(std::chrono::milliseconds(settings.requestTimeoutMs));

    QList<LookupPlugin> plugins;
    if (cmd.parser().isSet("plugin")) {
        const QString file = cmd.parser().value("plugin");
        // A name containing "/" is taken as a path resolved from the current folder. A bare file
        // name is looked for in the program's plugin folder.
        const QString path = file.contains(u'/') ? QFileInfo(file).absoluteFilePath() : session.paths.pluginFolder + file;
        PluginRegistry one;
        if (!RegisterPlugin(one, QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), session.messages))
            return kFailed;
        plugins.append({path, one.entry(1).FuncName, one.entry(1).ShowName});
    } else {
        // A new data folder starts with the shipped lookups, as in the window.
        PluginRegistry installed;
        DescribePlugins(installed, session.paths.pluginFolder, session.messages);
        // The priority list is seeded before it is loaded, so a new data folder has lookups to
        // use.
        seedSearchPriorityList(folder, installed, session.messages);
        plugins = lookupPlugins(LoadSearchPriorityList(folder.pluginOrder, session.messages), settings, session.paths.pluginFolder);
    }

    // Both process-wide flags are cleared so that a stop or shop message left from before does not
    // affect this lookup.
    processStopFlag().clear();
    processShopMessageFlag().clear();
    const LookupResult result = runCodeLookup(
        code, plugins, {session.folder.folder, session.paths.exchangeFile}, session.messages,
        [](int position, int count, const LookupPlugin& plugin) {
            // The progress line goes to stderr and counts from 1, for example "(1/3)" for the
            // first of three plugins.
            printErr(QStringLiteral("【%1】 にて検索 (%2/%3)\n").arg(plugin.showName).arg(position + 1).arg(count));
        },
        readDownloadPermissions(IniFile(folder.itemDownload)));
    if (cmd.parser().isSet("sources")) {
        ItemNames names;
        names.LoadItemNames(folder.itemNames);
        printOut(sourcesReport(result, names));
        // In --sources mode the exit status still depends on whether anything was found.
        return result.found ? kSuccess : kFailed;
    }
    if (!result.found) {
        // When nothing is found, the reason goes to stderr with its CRLFs changed to LF, and
        // stdout still gets an empty JSON array for scripts that read it.
        QString told = lookupVerdictText(code, result.verdict, result.attempts);
        printErr((told.isEmpty() ? QStringLiteral("見つかりませんでした。") : told.replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                 + u'\n');
        printOut(QStringLiteral("[]\n"));
        return kFailed;
    }
    // The fields are parsed into a one-row table, so that ItemText formats each item exactly as
    // list's display form does.
    RecordTable table(1);
    ParseRecordLine(0, table[0], recordLineFromFields(result.fields));
    QJsonObject row;
    for (int item = 0; item <= kLastItem; ++item)
        row.insert(QString::number(item), ItemText(table, item, 0, ItemForm::Display));
    printOut(QString::fromUtf8(QJsonDocument(QJsonArray{row}).toJson(QJsonDocument::Indented)));
    return kSuccess;
}

}  // namespace quillery::cli
