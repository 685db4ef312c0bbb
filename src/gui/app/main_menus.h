#pragma once
// The main window's menu bar. Every command of the program has its item here
// from the start; a command whose feature is not built yet stays disabled.

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace quillery::gui {

struct MainActions {
    // ファイル
    QAction* mnuMainNew = nullptr;
    QAction* mnuMainDataSort = nullptr;
    QAction* mnuMainImport = nullptr;
    QAction* mnuMainMigrate = nullptr;  // a delimited file of another program
    QAction* mnuMainExport = nullptr;
    QAction* mnuMainBackup = nullptr;
    QAction* mnuMainPrint = nullptr;
    QAction* mnuMainExit = nullptr;
    // 編集
    QAction* mnuMainUndo = nullptr;
    QAction* mnuMainSelectAll = nullptr;
    QAction* mnuMainRevision = nullptr;
    QAction* mnuMainDelete = nullptr;
    QAction* mnuMainItemRevision = nullptr;
    QAction* mnuMainUserCategoryAdd = nullptr;
    QAction* mnuMainUserCategoryRevision = nullptr;
    QAction* mnuMainUserCategoryUp = nullptr;
    QAction* mnuMainUserCategoryDown = nullptr;
    QAction* mnuMainUserCategoryDelete = nullptr;
    QAction* mnuMainDataDirAdd = nullptr;
    QAction* mnuMainDataDirDelete = nullptr;
    // 表示
    QAction* mnuMainFont = nullptr;
    QAction* mnuMainColor = nullptr;
    QAction* mnuMainShowDataDir = nullptr;
    QAction* mnuMainShowKategorie = nullptr;
    QAction* mnuMainShowTitleList = nullptr;
    QAction* mnuMainShowDetailsList = nullptr;
    QAction* mnuMainShowFind = nullptr;
    QAction* mnuMainShowDownload = nullptr;
    // The view commands of the detail and find lists, by view mode 1 to 4
    // (small, large, user thumbnails, plain list); the find list has no 3.
    QAction* detailsView[5] = {};
    QAction* findView[5] = {};
    QAction* mnuMainStatistics = nullptr;
    QAction* mnuMainRefresh = nullptr;
    // 設定
    QAction* mnuMainKategorieSet = nullptr;
    QAction* mnuMainItemNameSet = nullptr;
    QAction* mnuMainIndicationSet = nullptr;
    QAction* mnuMainItemListSet = nullptr;
    QAction* mnuMainCodeSet = nullptr;
    QAction* mnuMainEntrySet = nullptr;
    QAction* mnuMainISBNSearchSet = nullptr;
    // プラグイン: rebuilt from the plug-in registry by every load
    QMenu* mnuMainPulgin = nullptr;
    QMenu* mnuMainInternetDll = nullptr;  // 取得・検索プラグイン
    QAction* mnuMainPluginFolder = nullptr;
    QAction* mnuMainPluginDownload = nullptr;
    // ツール
    QAction* mnuMainPocket = nullptr;  // the pocket catalogue for a phone
    // ヘルプ
    QAction* mnuMainHelpContents = nullptr;
    QAction* mnuMainManual = nullptr;
    QAction* mnuMainBoard = nullptr;
    QAction* mnuMainVersion = nullptr;

    // The commands that need a selected volume in the active list.
    QList<QAction*> selectionCommands() const;
};

// Builds every menu into `bar`. Actions are owned by `owner`.
MainActions buildMainMenus(QMenuBar* bar, QObject* owner);

}  // namespace quillery::gui
