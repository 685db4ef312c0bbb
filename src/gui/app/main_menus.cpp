/*
 * Builds the main menu bar and returns a MainActions holding the QAction of each command, which
 * the main window later connects and enables. buildMainMenus calls one builder per submenu in
 * menu-bar order. Commands whose features are not yet wired are created disabled through pending,
 * the rest enabled through ready. The view-mode items form one exclusive group per list, owned by
 * the given owner and stored in arrays indexed by mode number. selectionCommands names the
 * commands that the load sequence disables before a new collection is shown.
 */
#include "app/main_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace quillery::gui {
namespace {

// A command whose feature arrives with a later part of the program.
QAction* pending(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    // The menu owns the new action; an empty key sequence leaves it without a shortcut.
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    // Disabled until the window enables it, as it does for mnuMainEntrySet once its handler is
    // connected.
    action->setEnabled(false);
    return action;
}

QAction* ready(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    // Same as pending but left enabled, the QAction default.
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

void buildFileMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* m = bar->addMenu(QStringLiteral("ファイル(&F)"));
    // Insert opens a new entry from anywhere in the window.
    a.mnuMainNew = ready(m, QStringLiteral("新規登録(&N)..."), QKeySequence(Qt::Key_Insert));
    a.mnuMainDataSort = ready(m, QStringLiteral("データ整列..."));
    m->addSeparator();
    a.mnuMainImport = ready(m, QStringLiteral("インポート(&I)..."));
    a.mnuMainMigrate = ready(m, QStringLiteral("他のソフトから取り込み(&M)..."));
    a.mnuMainExport = pending(m, QStringLiteral("エクスポート(&T)..."));
    a.mnuMainBackup = ready(m, QStringLiteral("バックアップ(&B)..."));
    m->addSeparator();
    a.mnuMainPrint = pending(m, QStringLiteral("印刷(&P)..."));
    m->addSeparator();
    a.mnuMainExit = ready(m, QStringLiteral("終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_F4));
}

void buildEditMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* m = bar->addMenu(QStringLiteral("編集(&E)"));
    a.mnuMainUndo = pending(m, QStringLiteral("データを元に戻す"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m->addSeparator();
    // Starts disabled; the list popups add this same action, so it shows there in whatever state
    // the window has given it.
    a.mnuMainSelectAll = pending(m, QStringLiteral("すべて選択"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m->addSeparator();
    // These three are the selection commands that every load turns off again.
    a.mnuMainRevision = pending(m, QStringLiteral("データ修正..."));
    a.mnuMainDelete = pending(m, QStringLiteral("データ削除"));
    a.mnuMainItemRevision = pending(m, QStringLiteral("データ項目一括修正..."));
    m->addSeparator();
    a.mnuMainUserCategoryAdd = pending(m, QStringLiteral("ユーザーカテゴリー追加"));
    a.mnuMainUserCategoryRevision = pending(m, QStringLiteral("ユーザーカテゴリー修正"));
    a.mnuMainUserCategoryUp = pending(m, QStringLiteral("ユーザーカテゴリー1つ上に移動"));
    a.mnuMainUserCategoryDown = pending(m, QStringLiteral("ユーザーカテゴリー1つ下に移動"));
    a.mnuMainUserCategoryDelete = pending(m, QStringLiteral("ユーザーカテゴリー削除"));
    m->addSeparator();
    a.mnuMainDataDirAdd = ready(m, QStringLiteral("データフォルダ追加..."));
    a.mnuMainDataDirDelete = ready(m, QStringLiteral("データフォルダ削除"));
    // Built with ready, then disabled, so it starts unavailable like the pending items.
    a.mnuMainDataDirDelete->setEnabled(false);
}

// One exclusive group per list: the checked item is the list's view.
void buildViewModeMenu(QMenu* parent, const QString& caption, QAction* (&modes)[5], bool withUserThumbnails,
                       QObject* owner)
{
    QMenu* m = parent->addMenu(caption);
    // Owned by owner rather than the menu; the exclusive group keeps at most one mode checked per
    // list.
    auto* group = new QActionGroup(owner);
    auto add = [&](int mode, const QString& text) {
        QAction* action = pending(m, text);
        action->setCheckable(true);
        group->addAction(action);
        // Writes the action into modes[mode], so mode must stay within 0 to 4.
        modes[mode] = action;
    };
    // Modes are added as 4, 2, 1 and optionally 3, so this never writes modes[0], and writes
    // modes[3] only when withUserThumbnails is true.
    add(4, QStringLiteral("一覧"));
    add(2, QStringLiteral("サムネイル（大）"));
    add(1, QStringLiteral("サムネイル（小）"));
    if (withUserThumbnails)
        add(3, QStringLiteral("ユーザサムネイル"));
}

void buildViewMenu(QMenuBar* bar, MainActions& a, QObject* owner)
{
    QMenu* m = bar->addMenu(QStringLiteral("表示(&V)"));
    a.mnuMainFont = pending(m, QStringLiteral("フォント設定(&F)..."));
    a.mnuMainColor = pending(m, QStringLiteral("色設定(&C)..."));
    m->addSeparator();
    a.mnuMainShowDataDir = ready(m, QStringLiteral("データフォルダ(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    QMenu* category = m->addMenu(QStringLiteral("カテゴリー(&K)"));
    // The category submenu's own action carries Ctrl+K, while its two items have their own
    // Ctrl+Alt shortcuts.
    a.mnuMainShowKategorie = category->menuAction();
    a.mnuMainShowKategorie->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    a.mnuMainShowTitleList = pending(category, QStringLiteral("タイトル一覧(&T)"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    a.mnuMainShowDetailsList = pending(category, QStringLiteral("詳細一覧(&D)"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    a.mnuMainShowFind = ready(m, QStringLiteral("検索(&F)"), QKeySequence(Qt::CTRL | Qt::Key_F));
    a.mnuMainShowDownload = ready(m, QStringLiteral("一括登録"), QKeySequence(Qt::CTRL | Qt::Key_E));
    m->addSeparator();
    // Only the detail list gets the user-thumbnail mode; the find list gets three modes.
    buildViewModeMenu(m, QStringLiteral("詳細一覧"), a.detailsView, true, owner);
    buildViewModeMenu(m, QStringLiteral("検索一覧"), a.findView, false, owner);
    m->addSeparator();
    a.mnuMainStatistics = ready(m, QStringLiteral("集計..."));
    m->addSeparator();
    a.mnuMainRefresh = ready(m, QStringLiteral("最新の情報に更新(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R));
}

void buildSettingsMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* m = bar->addMenu(QStringLiteral("設定(&O)"));
    a.mnuMainKategorieSet = pending(m, QStringLiteral("カテゴリー登録(&K)..."));
    m->addSeparator();
    a.mnuMainItemNameSet = pending(m, QStringLiteral("項目名設定..."));
    a.mnuMainIndicationSet = pending(m, QStringLiteral("メイン表示設定..."));
    a.mnuMainItemListSet = pending(m, QStringLiteral("一覧表示設定..."));
    m->addSeparator();
    a.mnuMainCodeSet = ready(m, QStringLiteral("分類コード修正..."));
    a.mnuMainEntrySet = pending(m, QStringLiteral("登録画面入力設定..."));
    a.mnuMainISBNSearchSet = ready(m, QStringLiteral("ｲﾝﾀｰﾈｯﾄﾃﾞｰﾀ取得設定..."));
}

void buildPluginMenu(QMenuBar* bar, MainActions& a)
{
    // Its items come from the plug-in registry (MainWindow::BuildPluginMenu).
    a.mnuMainPulgin = bar->addMenu(QStringLiteral("プラグイン(&P)"));
}

void buildToolsMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* m = bar->addMenu(QStringLiteral("ツール(&T)"));
    a.mnuMainPocket = ready(m, QStringLiteral("ポケット目録（スマートフォン）(&P)..."));
}

void buildHelpMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* m = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    a.mnuMainHelpContents = ready(m, QStringLiteral("目次(&C)"), QKeySequence(Qt::Key_F1));
    m->addSeparator();
    a.mnuMainManual = ready(m, QStringLiteral("基本操作マニュアル(&M)"));
    a.mnuMainBoard = ready(m, QStringLiteral("質問・要望掲示板(&B)"));
    m->addSeparator();
    a.mnuMainVersion = ready(m, QStringLiteral("バージョン情報(&A)..."));
}

}  // namespace

QList<QAction*> MainActions::selectionCommands() const
{
    // All three come from the edit menu, so they are set only after buildEditMenu has run.
    return {mnuMainRevision, mnuMainDelete, mnuMainItemRevision};
}

MainActions buildMainMenus(QMenuBar* bar, QObject* owner)
{
    // The builders run in the order the menus should appear, because addMenu appends to the bar.
    MainActions a;
    buildFileMenu(bar, a);
    buildEditMenu(bar, a);
    buildViewMenu(bar, a, owner);
    buildSettingsMenu(bar, a);
    buildPluginMenu(bar, a);
    buildToolsMenu(bar, a);
    buildHelpMenu(bar, a);
    return a;
}

}  // namespace quillery::gui
