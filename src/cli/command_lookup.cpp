#include "command_parser.h"
#include "commands.h"
#include "app/stop_flag.h"
#include "collection/item_text.h"
#include "collection/record_line.h"
#include "entry/product_codes.h"
#include "keyring_secret_store.h"
#include "plugins/code_lookup.h"
#include "plugins/host_services.h"
#include "plugins/lookup_state.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillery::cli {

int runLookup(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("lookup", "lookup CODE [--plugin FILE]",
                      "Looks a product code up through the search priority list of the data folder (or one "
                      "plug-in) and prints the record found as 'list --format json' prints volumes, with every "
                      "item. Nothing is saved.");
    cmd.parser().addOption({"plugin", "Run only this plug-in (a file name in DLL/ or a path).", "FILE"});
    cmd.parser().addPositionalArgument("CODE", "The ISBN, JAN code or article number.");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList codes = cmd.parser().positionalArguments();
    if (codes.size() != 1)
        return cmd.usageError("give one code");
    const QString code = codes.first();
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
    pluginServices().setProxy(settings.proxy);
    setRequestPause(std::chrono::milliseconds(settings.requestPauseMs));

    QList<LookupPlugin> plugins;
    if (cmd.parser().isSet("plugin")) {
        const QString file = cmd.parser().value("plugin");
        const QString path = file.contains(u'/') ? QFileInfo(file).absoluteFilePath() : session.paths.pluginFolder + file;
        PluginRegistry one;
        if (!RegisterPlugin(one, QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), session.messages))
            return kFailed;
        plugins.append({path, one.entry(1).FuncName, one.entry(1).ShowName});
    } else {
        plugins = lookupPlugins(LoadSearchPriorityList(folder.pluginOrder, session.messages), settings,
                                session.paths.pluginFolder);
    }

    processStopFlag().clear();
    processShopMessageFlag().clear();
    const LookupResult result = runCodeLookup(
        code, plugins, {session.folder.folder, session.paths.exchangeFile}, session.messages,
        [](int position, int count, const LookupPlugin& plugin) {
            printErr(QStringLiteral("【%1】 にて検索 (%2/%3)\n").arg(plugin.showName).arg(position + 1).arg(count));
        });
    if (!result.found) {
        printErr(processStopFlag().isSet() ? QStringLiteral("通信に失敗したため検索を中止しました。\n")
                                           : QStringLiteral("見つかりませんでした。\n"));
        printOut(QStringLiteral("[]\n"));
        return kFailed;
    }
    RecordTable table(1);
    ParseRecordLine(0, table[0], recordLineFromFields(result.fields));
    QJsonObject row;
    for (int item = 0; item <= kLastItem; ++item)
        row.insert(QString::number(item), ItemText(table, item, 0, ItemForm::Display));
    printOut(QString::fromUtf8(QJsonDocument(QJsonArray{row}).toJson(QJsonDocument::Indented)));
    return kSuccess;
}

}  // namespace quillery::cli
