// The main load sequence: the one way the window rebuilds everything of the
// current data folder from disk (start, refresh, switching or removing a
// folder, after an import, when the collection file changed elsewhere).

#include "app/main_pages.h"
#include "app/main_window.h"
#include "search/search_commands.h"
#include "entry/entry_form.h"
#include "app/status_panels.h"
#include "browse/category_browser.h"
#include "datafolders/data_folder_page.h"
#include "preview/web_pane.h"
#include "pocket/pocket_service.h"
#include "settings/prepare_ini.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace quillery::gui {

// Rebuilds the window's state for the current data folder by running each LoadStep in enum order,
// announcing each one to the optional observer before it runs. The steps pass state through window
// members: prepareFolderSettings fills folderPaths_ and gives the store its collection path, and
// later steps read both. The collection is loaded into store_ before the categories, tree and
// totals are built from it. Only opening the data folder and loading the collection can fail;
// either failure returns false at once and the later steps do not run.
bool MainWindow::Load()
{
    beginStep(LoadStep::ResetState);
    resetLoadState();
    beginStep(LoadStep::DisableSelectionCommands);
    disableSelectionCommands();
    beginStep(LoadStep::OpenDataFolder);
    if (!openDataFolder())
        return false;
    beginStep(LoadStep::ShowDataFolder);
    showDataFolder();
    beginStep(LoadStep::PrepareFolderSettings);
    prepareFolderSettings();
    beginStep(LoadStep::RegisterPlugins);
    registerPlugins();
    beginStep(LoadStep::LoadItemNames);
    loadItemNames();
    beginStep(LoadStep::ReadAcquisitionSettings);
    readAcquisitionSettings();
    beginStep(LoadStep::BuildListColumns);
    buildListColumns();
    beginStep(LoadStep::LoadCollection);
    if (!store_.LoadCollection())
        return false;  // the store reported the line; the window stays as it is
    beginStep(LoadStep::ReadCategories);
    readCategories();
    beginStep(LoadStep::RestoreCategoryChooser);
    restoreCategoryChooser();
    beginStep(LoadStep::BuildCategoryTree);
    buildCategoryTree();
    beginStep(LoadStep::ReadPriceSettings);
    readPriceSettings();
    beginStep(LoadStep::StartTotals);
    startTotals();
    beginStep(LoadStep::SetCaption);
    setCaption();
    return true;
}

void MainWindow::beginStep(LoadStep step)
{
    // With no observer set, the steps run unannounced.
    if (stepObserver_)
        stepObserver_(step);
}

void MainWindow::resetLoadState()
{
    // Clears the current volume, the browser state and the save flag, and discards any open form
    // without asking, so nothing refers to the collection about to be replaced.
    store_.setCurrentVolume(-1);
    // The volume the preview shows is of the collection being replaced.
    if (preview_)
        preview_->clear();
    browser_->resetState();
    entrySaved_ = false;
    if (entryForm_)
        entryForm_->discardAndClose();
}

void MainWindow::disableSelectionCommands()
{
    for (QAction* command : actions_.selectionCommands())
        command->setEnabled(false);
}

bool MainWindow::openDataFolder()
{
    // The process working directory becomes the program folder, and the data folder path is
    // resolved against it.
    QDir::setCurrent(paths_.programFolder);
    dataFolder_.folder = resolveDataFolderPath(paths_.programFolder, dataFolder_.path);
    // A missing folder is made with a single mkdir, which creates no missing parents: a path whose
    // parent is also absent fails here.
    if (!QFileInfo(dataFolder_.folder).isDir() && !QDir().mkdir(dataFolder_.folder)) {
        messages_.error(QStringLiteral("データフォルダを作成できませんでした。\r\n") + dataFolder_.folder);
        return false;
    }
    return true;
}

void MainWindow::showDataFolder()
{
    pages_->TabSheetDir->showCurrentFolder(QStringLiteral("【") + dataFolder_.name + QStringLiteral("】")
                                           + dataFolder_.folder);
}

void MainWindow::prepareFolderSettings()
{
    folderPaths_ = DataFolderPaths::forFolder(dataFolder_.folder);
    // Set as soon as the paths exist, even if settings files then fail to convert; each failure is
    // reported and the loop goes on.
    folderPathsBuilt_ = true;
    for (const QString& file : folderPaths_.settingsFilesToPrepare()) {
        const WriteResult prepared = PrepareIniFile(file);
        if (!prepared)
            messages_.error(QStringLiteral("設定ファイルを変換できませんでした。\r\n%1\r\n%2").arg(file, prepared.error));
    }
    // The store learns the collection path here, well before LoadCollection reads it.
    store_.setCollectionPath(folderPaths_.collection);
    showUndoCommandForCollection();
    browser_->setPaths(folderPaths_.categories, folderPaths_.settings, folderPaths_.itemListSettings,
                       paths_.programSettings);
    browser_->setUserCategoryFiles({folderPaths_.userCategories, folderPaths_.userCategoryNumbers});
    store_.setExchangePath(paths_.exchangeFile);
    // The pocket service is optional and follows the folder only when present.
    if (pocket_)
        pocket_->followDataFolder(dataFolder_.folder);
}

void MainWindow::loadItemNames()
{
    // Reads the item names file from the folderPaths_ built by prepareFolderSettings.
    itemNames_.LoadItemNames(folderPaths_.itemNames);
    // The bulk registration page labels its fields from the item names once
    // it has fields.
    search_->itemNamesChanged();
}

void MainWindow::buildListColumns()
{
    browser_->buildListColumns();
}

void MainWindow::readCategories()
{
    browser_->readCategories();
}

void MainWindow::restoreCategoryChooser()
{
    browser_->restoreChooser();
}

void MainWindow::buildCategoryTree()
{
    browser_->rebuildTree();
}

void MainWindow::readPriceSettings()
{
    browser_->readPriceSettings();
}

void MainWindow::startTotals()
{
    // Panels 4 and 5 are blanked before the browser restarts its totals.
    panels_->setPanelText(4, QString());
    panels_->setPanelText(5, QString());
    browser_->startTotals();
}

void MainWindow::setCaption()
{
    // Uses the folder text that showDataFolder set earlier in the same sequence.
    setWindowTitle(QStringLiteral("Quillery　　") + pages_->TabSheetDir->currentFolderText());
}

}  // namespace quillery::gui
