// The main window's data-folder commands: add, remove and switch.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "datafolders/data_folder_dialog.h"
#include "datafolders/data_folder_page.h"
#include "settings/data_folder_registration.h"

namespace quillery::gui {

void MainWindow::refreshDataFolderList()
{
    pages_->TabSheetDir->showEntries(ReadDataFolderList(paths_.dataFolderList));
}

void MainWindow::addDataFolder()
{
    DataFolderDialog dialog(paths_, messages_, this);
    dialog.exec();
    if (dialog.added())
        refreshDataFolderList();
}

void MainWindow::removeDataFolder()
{
    const DataFolderEntry* entry = pages_->TabSheetDir->selectedEntry();
    if (!entry || !RemoveDataFolder(paths_, entry->number, messages_))
        return;
    // The fallback holds for this run only: the stored choice decides at the
    // next start.
    dataFolder_ = defaultDataFolder(paths_);
    pages_->TabSheetDir->clearHint();
    refreshDataFolderList();
    Load();
}

void MainWindow::switchDataFolder(const DataFolderEntry& entry)
{
    dataFolder_ = {entry.name, entry.path, resolveDataFolderPath(paths_.programFolder, entry.path)};
    const WriteResult stored = storeCurrentDataFolder(paths_.programSettings, entry.name, entry.path);
    if (!stored)
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(paths_.programSettings, stored.error));
    Load();
}

}  // namespace quillery::gui
