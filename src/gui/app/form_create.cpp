// FormCreate of the main window: everything between the splash window and
// the first main load sequence, in the order the later steps rely on.

#include "app/bundled_files.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "datafolders/data_folder_page.h"
#include "settings/ini_file.h"
#include "settings/prepare_ini.h"
#include "plugins/bundled_plugins.h"

#include <QCoreApplication>
#include <QDir>

namespace quillery::gui {

void MainWindow::FormCreate(const QStringList& arguments)
{
    // The preview browsers start on a blank page once the preview feature
    // adds them; dates are parsed in the fixed "yyyy/mm/dd" form by the core,
    // so no process-wide date format is needed.
    fixProgramPaths();
    openThumbnailCaches();
    showStartPages();
    readWindowAndFolderSettings();
    fillNewReleaseMonth();
    writePlaceholderImage();
    if (!Load())
        return;  // a collection that cannot be read also cancels the switches
    applyStartSwitch(interpretStartSwitch(arguments.value(1), arguments.value(2)));
}

void MainWindow::fixProgramPaths()
{
    paths_ = ProgramPaths::forRunningProgram();
    QString error;
    if (!createProgramFolders(paths_, &error))
        messages_.error(error);
    ProvideBundledPluginsForRunningProgram(paths_.pluginFolder, messages_);
    const WriteResult prepared = PrepareIniFile(paths_.programSettings);
    if (!prepared)
        messages_.error(QStringLiteral("設定ファイルを変換できませんでした。\r\n%1\r\n%2")
                            .arg(paths_.programSettings, prepared.error));
}

void MainWindow::openThumbnailCaches()
{
    QString error;
    if (!thumbnailCaches_.open(paths_.detailThumbnailCache, paths_.findThumbnailCache, &error))
        messages_.error(error);
}

void MainWindow::showStartPages()
{
    pages_->setCurrentWidget(pages_->TabSheetKategorie);
    pages_->findPages->setCurrentWidget(pages_->TabSheetDetailsFind);
    pages_->downloadPages->setCurrentWidget(pages_->TabSheetDLISBNSearch);
}

void MainWindow::readWindowAndFolderSettings()
{
    const IniFile programSettings(paths_.programSettings);
    settings_ = ReadMainWindowSettings(programSettings);
    applyWindowSettings();
    applyPageVisibility(readPageVisibility(programSettings));
    const QList<DataFolderEntry> entries = ReadDataFolderList(paths_.dataFolderList);
    pages_->TabSheetDir->showEntries(entries);
    dataFolder_ = ChooseStartFolder(paths_, entries, messages_);
}

void MainWindow::writePlaceholderImage()
{
    const WriteResult written = writeBundledFileIfMissing(kPlaceholderImageResource, paths_.placeholderImage);
    if (!written)
        messages_.error(QStringLiteral("ファイルを作成できませんでした。\r\n%1\r\n%2")
                            .arg(paths_.placeholderImage, written.error));
}

}  // namespace quillery::gui
