// The thumbnail modes of the detail and find lists, and the find list's
// lock-out while its pass runs.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "browse/row_list_model.h"
#include "browse/thumbnail_list.h"
#include "datafolders/data_folder_page.h"
#include "preview/web_pane.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeView>

namespace quillery::gui {
namespace {

// Builds the thumbnail lists for the detail and find lists, and locks the window while the find
// list runs its pass. connectThumbnailCommands fills one ThumbnailList::Setup for the detail list.
// It then copies that setup for the find list and changes only the fields that differ. When the
// detail list finishes a pass in user-thumbnail mode, the user page is rebuilt. The find list's
// start and finish signals drive lockForFindPass and unlockAfterFindPass, which record each state
// in findLock_ before changing it and later put it back.
QToolBar* barAbove(QWidget* list)
{
    // Only direct children of the list's parent are searched. The parent must exist, and the
    // result is null when it has no toolbar.
    return list->parentWidget()->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void MainWindow::connectThumbnailCommands()
{
    // A lambda is stored instead of a value, so each call reads paths_ and the data folder as they
    // are at that moment, not as they were at setup.
    auto folders = [this] { return CoverFolders::of(paths_, dataFolder_.folder); };
    ThumbnailList::Setup details;
    details.reportView = pages_->ListViewDetails;
    details.model = browser_->detailModel();
    details.bar = barAbove(pages_->ListViewDetails);
    details.cacheFile = &thumbnailCaches_.detailCache();
    details.store = &store_;
    details.folders = folders;
    details.name = QStringLiteral("Details");
    details.withUserPage = true;
    detailThumbnails_ = new ThumbnailList(details, this);
    detailThumbnails_->bindMenu(actions_.detailsView);
    // The user page shows the covers the pass fetched into the image cache.
    detailThumbnails_->setUserPage(userPage_);
    connect(detailThumbnails_, &ThumbnailList::passFinished, this, [this] {
        if (detailThumbnails_->mode() == ListViewMode::UserThumbnails)
            rebuildUserPage();
    });

    // The find setup starts as a copy, so the store, the folders callback and any field not set
    // below stay the same as for the detail list. withUserPage must be reset because the copy
    // carries true.
    ThumbnailList::Setup find = details;
    find.reportView = pages_->ListViewFind;
    find.model = browser_->findModel();
    find.bar = barAbove(pages_->ListViewFind);
    find.cacheFile = &thumbnailCaches_.findCache();
    find.name = QStringLiteral("Find");
    find.withUserPage = false;
    findThumbnails_ = new ThumbnailList(find, this);
    findThumbnails_->bindMenu(actions_.findView);
    connect(findThumbnails_, &ThumbnailList::passStarted, this, &MainWindow::lockForFindPass);
    connect(findThumbnails_, &ThumbnailList::passFinished, this, &MainWindow::unlockAfterFindPass);
}

// While the find list's thumbnails load, nothing may change the collection
// or replace the find rows: the pages, menus and commands that could are off,
// and come back as they were when the pass ends or is stopped.
void MainWindow::lockForFindPass()
{
    // A second start while already locked returns here, so the saved states stay those from before
    // the first pass. Nothing is locked in plain-list mode.
    if (findLock_.locked || findThumbnails_->mode() == ListViewMode::PlainList)
        return;
    // The record starts empty, so no entry left from an earlier lock can be restored.
    findLock_ = {};
    findLock_.locked = true;
    auto lockAction = [this](QAction* action) {
        if (!action)
            return;
        // The state is recorded before disabling, so an action that was already off stays off
        // after the unlock.
        findLock_.actions.append({action, action->isEnabled()});
        action->setEnabled(false);
    };
    // Top-level menus are matched by the start of their title, so a title with an added
    // accelerator or suffix still matches.
    for (QAction* menu : menuBar()->actions()) {
        const QString title = menu->text();
        if (title.startsWith(QStringLiteral("ファイル")) || title.startsWith(QStringLiteral("編集"))
            || title.startsWith(QStringLiteral("表示")) || title.startsWith(QStringLiteral("設定"))
            || title.startsWith(QStringLiteral("プラグイン")))
            lockAction(menu);
    }
    const MainActions& a = actions_;
    for (QAction* command : {a.mnuMainNew, a.mnuMainDataSort, a.mnuMainBackup, a.mnuMainImport, a.mnuMainRefresh,
                             a.mnuMainPrint, a.mnuMainExport})
        lockAction(command);
    for (QAction* command : a.selectionCommands())
        lockAction(command);
    for (QAction* command : {pages_->TBtnBaseRevision, pages_->TBtnBaseDelete, pages_->TBtnDetailsRevision,
                             pages_->TBtnDetailsDelete, pages_->TBtnExport, pages_->TBtnFindList})
        lockAction(command);
    // Only mode buttons 1 to 4 are locked; lockAction skips any that modeButton returns as null.
    for (int mode = 1; mode <= 4; ++mode)
        lockAction(findThumbnails_->modeButton(ListViewMode(mode)));
    for (QWidget* area : {static_cast<QWidget*>(pages_->findPages), static_cast<QWidget*>(pages_->downloadPages)})
        for (QAbstractButton* button : area->findChildren<QAbstractButton*>()) {
            findLock_.buttons.append({button, button->isEnabled()});
            button->setEnabled(false);
        }
    // Each tab's index and visibility are recorded so unlockAfterFindPass can restore them by
    // index.
    for (QWidget* tab : {static_cast<QWidget*>(pages_->TabSheetDir), pages_->TabSheetKategorie, pages_->TabSheetDownload}) {
        const int index = pages_->indexOf(tab);
        findLock_.tabs.append({index, pages_->isTabVisible(index)});
        pages_->setTabVisible(index, false);
    }
}

void MainWindow::unlockAfterFindPass()
{
    // An unlock without a lock, such as a pass that ended when nothing was locked, changes
    // nothing.
    if (!findLock_.locked)
        return;
    for (const auto& [action, enabled] : std::as_const(findLock_.actions))
        if (action)
            action->setEnabled(enabled);
    for (const auto& [button, enabled] : std::as_const(findLock_.buttons))
        if (button)
            button->setEnabled(enabled);
    for (const auto& [index, visible] : std::as_const(findLock_.tabs))
        pages_->setTabVisible(index, visible);
    // Clearing the record here lets the next pass start lock the window again.
    findLock_ = {};
}

}  // namespace quillery::gui
