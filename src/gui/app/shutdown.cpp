// Closing the main window: save the settings in their order (a failure is
// shown and skips the rest), check the collection file, free the tables.

#include "app/main_window.h"
#include "app/stop_flag.h"
#include "browse/category_browser.h"
#include "settings/ini_file.h"

#include <QCloseEvent>

namespace quillery::gui {

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A bulk run uses the window until its thread ends: it is stopped, and
    // the window closes once the thread is done.
    if (bulkRunning()) {
        processStopFlag().set();
        closeAfterBulkRun_ = true;
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

void MainWindow::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    saveOnClose();
    if (folderPathsBuilt_)
        store_.CheckCollectionFileOnClose();
    store_.clear();
}

bool MainWindow::saveOnClose()
{
    using Save = WriteResult (MainWindow::*)();
    for (Save save : {&MainWindow::saveWindowSettings, &MainWindow::saveItemNames, &MainWindow::saveColumnWidths,
                      &MainWindow::saveUserCategories}) {
        const WriteResult result = (this->*save)();
        if (!result) {
            messages_.error(result.error);
            return false;
        }
    }
    return true;
}

WriteResult MainWindow::saveWindowSettings()
{
    IniFile ini(paths_.programSettings);
    SaveMainWindowSettings(ini, collectWindowSettings(), showState());
    const WriteResult saved = ini.save();
    if (!saved)
        return {false, QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(paths_.programSettings, saved.error)};
    return saved;
}

WriteResult MainWindow::saveItemNames()
{
    // Before the first load of a folder there are no item names of a folder
    // to keep.
    if (!folderPathsBuilt_)
        return {true, {}};
    const WriteResult saved = itemNames_.SaveItemNames(folderPaths_.itemNames);
    if (!saved)
        return {false, QStringLiteral("項目名を保存できませんでした。\r\n%1\r\n%2").arg(folderPaths_.itemNames, saved.error)};
    return saved;
}

WriteResult MainWindow::saveColumnWidths()
{
    return browser_->saveColumnWidths();
}

// The user-category tree is kept when it is shown, once that feature exists.
WriteResult MainWindow::saveUserCategories()
{
    return browser_->saveUserCategories();
}

}  // namespace quillery::gui
