// The plug-ins in the main window: discovering them during the main load,
// the プラグイン menu and its commands, the acquisition settings, and the
// window side of the host services.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/plugin_window_bridge.h"
#include "app/stop_flag.h"
#include "entry/download_show_dialog.h"
#include "entry/entry_form.h"
#include "entry/entry_lookup.h"
#include "keyring_secret_store.h"
#include "plugins/default_priority_list.h"
#include "plugins/host_services.h"
#include "settings/ini_file.h"
#include "preview/web_link.h"
#include "settings/maker_addresses.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QStyle>
#include <QUrl>

namespace quillery::gui {

// Made with the window (see MainWindow::MainWindow): the services reach this
// window from now on, and no longer once it is gone.
void installPluginHost(MainWindow& window, std::unique_ptr<MainPluginWindow>& bridge)
{
    // The bridge must exist before the services are pointed at it; the caller's unique_ptr owns
    // it.
    bridge = std::make_unique<MainPluginWindow>(window);
    pluginServices().setWindow(bridge.get());
}

void uninstallPluginHost(std::unique_ptr<MainPluginWindow>& bridge)
{
    // The services are pointed away from the bridge before it is destroyed, so no call can reach a
    // deleted bridge.
    pluginServices().setWindow(nullptr);
    bridge.reset();
}

PluginCallContext MainWindow::pluginCallContext() const
{
    // Plug-in calls get the current data folder and the exchange file path from the program's
    // paths.
    return {dataFolder_.folder, paths_.exchangeFile};
}

void MainWindow::setSecretStore(std::unique_ptr<SecretStore> secrets)
{
    // A store set here is used instead of the keyring store readAcquisitionSettings would
    // otherwise create.
    secrets_ = std::move(secrets);
}

void MainWindow::registerPlugins()
{
    // Done first so a stop left over from an earlier run does not halt plug-ins started during the
    // scan.
    clearStaleStop();
    ScanPlugins(plugins_, paths_.pluginFolder, pluginCallContext(), messages_);
    // The services see the new registry before the menu that runs its entries is rebuilt.
    pluginServices().setRegistry(plugins_);
    BuildPluginMenu();
}

void MainWindow::clearStaleStop()
{
    // While a bulk run or a lookup is running, the stop flag may be its pending stop request, so
    // it is left set.
    if (bulkRunning() || (entryForm_ && entryForm_->lookup()->running()))
        return;
    processStopFlag().clear();
}

void MainWindow::readAcquisitionSettings()
{
    // Created on first need; a store given through setSecretStore is kept.
    if (!secrets_)
        secrets_ = std::make_unique<KeyringSecretStore>();
    acquisition_ = LoadAcquisitionSettings(folderPaths_.itemDownload, paths_.programSettings, *secrets_, messages_);
    // A new data folder starts with the shipped lookups (the plug-ins were
    // described by the step before).
    seedSearchPriorityList(folderPaths_, plugins_, messages_);
    searchPriority_ = LoadSearchPriorityList(folderPaths_.pluginOrder, messages_);
    // The proxy goes to the plug-in services, and the pause and timeout go to the program's HTTP
    // requests, as milliseconds from the loaded settings.
    pluginServices().setProxy(acquisition_.proxy);
    setRequestPause(std::chrono::milliseconds(acquisition_.requestPauseMs));
    setHttpTimeout(std::chrono::milliseconds(acquisition_.requestTimeoutMs));
}

void MainWindow::BuildPluginMenu()
{
    QMenu* menu = actions_.mnuMainPulgin;
    // A menu plug-in may reload everything from inside its own command, so
    // the old items go only once that command has returned.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    // Enabled here because the menu is built anew for each registry.
    menu->setEnabled(true);
    // Plug-ins that are not menu commands are listed in this submenu as disabled entries that only
    // show what is installed.
    QMenu* internet = new QMenu(QStringLiteral("取得・検索プラグイン"), menu);
    internet->setObjectName(QStringLiteral("mnuMainInternetDll"));
    menu->addMenu(internet);
    actions_.mnuMainInternetDll = internet;
    menu->addSeparator();
    const QIcon runIcon = style()->standardIcon(QStyle::SP_MediaPlay);
    // Registry entries are numbered from 1 to count(); each action stores its number as data.
    for (int i = 1; i <= plugins_.count(); ++i) {
        const TDLLSet& plugin = plugins_.entry(i);
        auto* item = new QAction(plugin.ShowName + QStringLiteral(" ver:") + plugin.Version, menu);
        item->setData(i);
        if (isMenuCommand(plugin)) {
            item->setIcon(runIcon);
            // The number is read from the action when triggered and checked again in
            // runPluginEntry, since the registry may have changed by then.
            connect(item, &QAction::triggered, this, [this, item] { runPluginEntry(item->data().toInt()); });
            menu->addAction(item);
        } else {
            item->setEnabled(false);
            internet->addAction(item);
        }
    }
    menu->addSeparator();
    actions_.mnuMainPluginFolder = menu->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                   QStringLiteral("プラグインフォルダを開く"));
    connect(actions_.mnuMainPluginFolder, &QAction::triggered, this, &MainWindow::openPluginFolder);
    actions_.mnuMainPluginDownload = menu->addAction(style()->standardIcon(QStyle::SP_ArrowDown),
                                                     QStringLiteral("プラグインダウンロード(&D)"));
    connect(actions_.mnuMainPluginDownload, &QAction::triggered, this, &MainWindow::openPluginDownloadPage);
}

void MainWindow::runPluginEntry(int tag)
{
    // A number outside 1..count(), such as one from an action of an older registry, does nothing.
    if (tag <= 0 || tag > plugins_.count())
        return;
    const TDLLSet plugin = plugins_.entry(tag);  // the worker may reload and rebuild the registry
    // Cleared before each run so an old stop request does not end this plug-in at once.
    clearStaleStop();
    // The plug-in's path is the plug-in folder joined with its stored file path, with no separator
    // added here.
    RunPluginWorker(paths_.pluginFolder + plugin.FilePath, plugin.FuncName, QString(), pluginCallContext(),
                    messages_);
}

void MainWindow::openPluginFolder()
{
    // mkpath also succeeds when the folder already exists, so only a failure to create it is
    // reported.
    if (!QDir().mkpath(paths_.pluginFolder)) {
        messages_.error(QStringLiteral("プラグインフォルダを作成できませんでした。\r\n") + paths_.pluginFolder);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(paths_.pluginFolder)))
        messages_.warning(QStringLiteral("プラグインフォルダを開けませんでした。\r\n") + paths_.pluginFolder);
}

void MainWindow::openPluginDownloadPage()
{
    const MakerAddresses addresses = readMakerAddresses(IniFile(paths_.programSettings));
    // Without a usable home page address, the user is told which setting to fill in and nothing is
    // opened.
    if (webLink(addresses.homePage).isEmpty()) {
        messages_.information(QStringLiteral("プラグインの配布ページのアドレスが設定されていません。\r\n"
                                             "（temp/Setting.ini の [Web] HomePage）"));
        return;
    }
    // Resolution replaces the last path segment, so an address whose path lacks a trailing slash
    // loses its final segment before plugins.html is added.
    const QUrl page = QUrl::fromUserInput(addresses.homePage).resolved(QUrl(QStringLiteral("plugins.html")));
    if (!QDesktopServices::openUrl(page))
        messages_.warning(QStringLiteral("ブラウザで開けませんでした。\r\n") + page.toDisplayString());
}

ImportOutcome MainWindow::importForPlugin(const QString& path, ImportProgress& progress)
{
    const ImportOutcome done = InportIntoDataFolder(path, false, DataFolderPaths::forFolder(dataFolder_.folder),
                                                    store_, messages_, progress);
    // The totals and the main view are refreshed only when the import wrote records.
    if (done.written) {
        startTotals();
        mainRefresh();
    }
    return done;
}

}  // namespace quillery::gui
