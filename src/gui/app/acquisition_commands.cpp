// The main window's side of online acquisition: the lookup the entry form
// runs with the plug-ins of the last load, and the acquisition settings
// dialog, after which the settings are read again.

#include "app/main_menus.h"
#include "app/main_window.h"
#include "entry/isbn_search_set_dialog.h"
#include "entry/lookup_candidates.h"
#include "plugins/acquisition_settings_save.h"
#include "plugins/host_services.h"
#include "settings/ini_file.h"

#include <QAction>

namespace quillery::gui {

void MainWindow::connectAcquisitionCommands()
{
    connect(actions_.mnuMainISBNSearchSet, &QAction::triggered, this, [this] { openAcquisitionSettings(this); });
}

LookupRun MainWindow::entryLookupSetup() const
{
    LookupRun run;
    run.plugins = lookupPlugins(searchPriority_, acquisition_, paths_.pluginFolder);
    run.shopMessage = wantsShopMessage(searchPriority_);
    run.context = pluginCallContext();
    return run;
}

void MainWindow::openAcquisitionSettings(QWidget* parent)
{
    const AcquisitionFiles files{folderPaths_.itemDownload, paths_.programSettings, folderPaths_.pluginOrder};
    auto save = [this, files](const AcquisitionChoices& choices) {
        bool passwordStored = true;
        if (!SaveAcquisitionSettings(choices, files, *secrets_, messages_, &passwordStored))
            return false;
        readAcquisitionSettings();
        // A password the keyring refused still serves until the program ends.
        if (!passwordStored) {
            acquisition_.proxy.Pass = choices.proxy.Pass;
            pluginServices().setProxy(acquisition_.proxy);
        }
        return true;
    };
    auto* dialog = new TfrmISBNSearchSet(plugins_, acquisition_, searchPriority_, candidateRowCaptions(itemNames_),
                                         readDownloadPermissions(IniFile(files.itemDownloadIni)), save, parent);
    dialog->exec();
}

}  // namespace quillery::gui
