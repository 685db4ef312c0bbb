// The main window's exchange commands: import (or restore an archive) and
// backup.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "exchange/backup_command.h"
#include "exchange/import_dialog.h"
#include "exchange/migration_window.h"
#include "settings/ini_file.h"
#include "preview/web_link.h"
#include "settings/maker_addresses.h"

namespace quillery::gui {

void MainWindow::importFromFile()
{
    const MakerAddresses addresses = readMakerAddresses(IniFile(paths_.programSettings));
    // No sample link without a home page to find it on.
    const QUrl sample = webLink(addresses.homePage).isEmpty()
                            ? QUrl()
                            : QUrl::fromUserInput(addresses.homePage).resolved(QUrl(QStringLiteral("import-format.html")));
    const DataFolderPaths folder = DataFolderPaths::forFolder(dataFolder_.folder);
    ImportDialog dialog({folder, itemNames_, store_, messages_, *this, sample}, this);
    dialog.exec();
    const ImportDialog::Outcome done = dialog.outcome();
    if (done == ImportDialog::Outcome::Nothing)
        return;
    // A restore ran the load sequence already; an import changed only the
    // collection, and everything built from it is rebuilt from disk.
    if (done == ImportDialog::Outcome::Imported)
        Load();
    pages_->setCurrentWidget(pages_->TabSheetKategorie);
    startTotals();
    mainRefresh();
}

void MainWindow::importFromOtherProgram()
{
    const LookupRun lookup = entryLookupSetup();
    MigrationWindow window({folderPaths_, itemNames_, store_, messages_, undoState_, lookup.plugins, lookup.context},
                           this);
    window.exec();
    if (!window.imported())
        return;
    // The collection and perhaps the user categories changed on disk:
    // everything built from them is rebuilt.
    Load();
    actions_.mnuMainUndo->setEnabled(undoState_.offeredFor(store_));
    pages_->setCurrentWidget(pages_->TabSheetKategorie);
    startTotals();
    mainRefresh();
}

void MainWindow::makeBackup()
{
    runBackupCommand(this, dataFolder_.folder, store_, messages_);
}

}  // namespace quillery::gui
