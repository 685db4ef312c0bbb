/*
 * Builds the main window and routes its commands. The constructor runs in a fixed order:
 * buildFrame creates the menus, toolbar, pages, preview splitter, status panels, category browser
 * and search commands; the connect calls then wire menu and page signals to members and helper
 * objects, which needs everything buildFrame made. After that the plug-in host is installed,
 * FormCreate runs with the command line and the pocket service starts. Switching pages turns the
 * commands each page owns on or off, and splitter drags are written straight into settings_. The
 * AppHost overrides at the end forward to the category browser or the search commands.
 */
#include "app/main_window.h"
#include "entry/entry_host.h"

#include "app/main_pages.h"
#include "bulk/bulk_entry_steps.h"
#include "bulk/bulk_page_view.h"
#include "app/plugin_window_bridge.h"
#include "app/status_panels.h"
#include "browse/category_browser.h"
#include "datafolders/data_folder_page.h"
#include "search/search_commands.h"
#include "scan/barcode_scanning.h"
#include "pocket/pocket_service.h"
#include "preview/web_link.h"
#include "settings/ini_file.h"
#include "settings/maker_addresses.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>

namespace quillery::gui {

MainWindow::MainWindow(UserMessages& messages, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), messages_(messages), store_(messages, *this)
{
    setObjectName(QStringLiteral("frmMain"));
    // Must come first: every connect call below dereferences actions_, pages_, browser_ or
    // search_.
    buildFrame();
    connectCommands();
    connectBulkCommands();
    connectScanCommands();
    installPluginHost(*this, pluginWindow_);
    FormCreate(arguments);
    startPocketService();
}

MainWindow::~MainWindow()
{
    // Removed before anything else is torn down, so plug-in host services cannot reach a window
    // that is being destroyed.
    uninstallPluginHost(pluginWindow_);
    // The lists read the collection table, a member that is gone before the
    // child widgets are: a window destroyed while shown must not let them
    // draw from it on the way out.
    discardViews();
}

void MainWindow::buildFrame()
{
    // The menus come before the toolbar, because each toolbar button copies and follows one of
    // these actions.
    actions_ = buildMainMenus(menuBar(), this);
    BuildPluginMenu();
    buildToolBar();
    pages_ = new MainPages(this);
    // The preview of the selected volume.
    previewPanel_ = new QWidget(this);
    previewPanel_->setObjectName(QStringLiteral("PanelPreview"));
    previewPanel_->setAutoFillBackground(true);
    previewPanel_->setBackgroundRole(QPalette::Base);
    // The pages get stretch 1 and the preview 0: resizing the window widens the pages while the
    // preview keeps its width, which is saved as the splitter's second size.
    previewSplitter_ = new QSplitter(Qt::Horizontal, this);
    previewSplitter_->setObjectName(QStringLiteral("SplitterPreview"));
    previewSplitter_->addWidget(pages_);
    previewSplitter_->addWidget(previewPanel_);
    previewSplitter_->setStretchFactor(0, 1);
    previewSplitter_->setStretchFactor(1, 0);
    previewSplitter_->setChildrenCollapsible(false);
    setCentralWidget(previewSplitter_);
    panels_ = new StatusPanels(this);
    setStatusBar(panels_);
    // The browser takes the pages, actions and panels, and the search commands take the browser,
    // so this order of construction is needed.
    browser_ = new CategoryBrowser(pages_, actions_, panels_, store_, itemNames_, messages_, this);
    buildPreviewPanes();
    search_ = new SearchCommands(pages_, browser_, panels_, store_, itemNames_, this);
}

void MainWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("ToolBar"));
    bar->setObjectName(QStringLiteral("ToolBarMain"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle* s = style();
    // A toolbar button mirrors a menu command: it starts with the command's enabled state, follows
    // enabledChanged, and triggers the command when clicked. The tooltip is the command's text
    // with the '&' mnemonic markers removed, so "&Open" becomes "Open".
    auto button = [&](QAction* command, QStyle::StandardPixmap icon, const QString& caption) {
        QAction* tool = bar->addAction(s->standardIcon(icon), caption);
        tool->setEnabled(command->isEnabled());
        tool->setToolTip(command->text().remove(QLatin1Char('&')));
        connect(command, &QAction::enabledChanged, tool, &QAction::setEnabled);
        connect(tool, &QAction::triggered, command, &QAction::trigger);
    };
    button(actions_.mnuMainNew, QStyle::SP_FileIcon, QStringLiteral("新規登録"));
    button(actions_.mnuMainDataSort, QStyle::SP_ArrowDown, QStringLiteral("データ整列"));
    button(actions_.mnuMainImport, QStyle::SP_DialogOpenButton, QStringLiteral("ｲﾝﾎﾟｰﾄ"));
    button(actions_.mnuMainBackup, QStyle::SP_DialogSaveButton, QStringLiteral("バックアップ"));
    bar->addSeparator();
    button(actions_.mnuMainFont, QStyle::SP_FileDialogDetailedView, QStringLiteral("フォント"));
    button(actions_.mnuMainColor, QStyle::SP_FileDialogContentsView, QStringLiteral("色"));
    button(actions_.mnuMainStatistics, QStyle::SP_FileDialogInfoView, QStringLiteral("集計"));
    bar->addSeparator();
    button(actions_.mnuMainRefresh, QStyle::SP_BrowserReload, QStringLiteral("更新"));
    button(actions_.mnuMainHelpContents, QStyle::SP_DialogHelpButton, QStringLiteral("ヘルプ"));
}

void MainWindow::connectCommands()
{
    const MainActions& a = actions_;
    DataFolderPage* dirPage = pages_->TabSheetDir;
    connect(a.mnuMainExit, &QAction::triggered, this, &QWidget::close);
    connect(a.mnuMainDataDirAdd, &QAction::triggered, this, &MainWindow::addDataFolder);
    connect(a.mnuMainDataDirDelete, &QAction::triggered, this, &MainWindow::removeDataFolder);
    connect(dirPage, &DataFolderPage::addRequested, this, &MainWindow::addDataFolder);
    connect(dirPage, &DataFolderPage::removeRequested, this, &MainWindow::removeDataFolder);
    connect(dirPage, &DataFolderPage::switchRequested, this, &MainWindow::switchDataFolder);
    // The delete command follows the data folder page's selection directly, with no handler in
    // between.
    connect(dirPage, &DataFolderPage::selectionChanged, a.mnuMainDataDirDelete, &QAction::setEnabled);
    connect(a.mnuMainShowDataDir, &QAction::triggered, this, [this] { pages_->setCurrentWidget(pages_->TabSheetDir); });
    connect(a.mnuMainShowKategorie, &QAction::triggered, this,
            [this] { pages_->setCurrentWidget(pages_->TabSheetKategorie); });
    connect(a.mnuMainShowFind, &QAction::triggered, this, [this] {
        pages_->setCurrentWidget(pages_->TabSheetFind);
        search_->focusFirstField();
    });
    connect(a.mnuMainShowDownload, &QAction::triggered, this,
            [this] { pages_->setCurrentWidget(pages_->TabSheetDownload); });
    // Refresh runs the whole load sequence; the result Load returns is ignored here.
    connect(a.mnuMainRefresh, &QAction::triggered, this, &MainWindow::Load);
    connectBrowseCommands();
    connectEntryCommands();
    connectAcquisitionCommands();
    connectReviseCommands();
    connectPreviewCommands();
    connectThumbnailCommands();
    connect(a.mnuMainImport, &QAction::triggered, this, &MainWindow::importFromFile);
    connect(a.mnuMainMigrate, &QAction::triggered, this, &MainWindow::importFromOtherProgram);
    connect(a.mnuMainBackup, &QAction::triggered, this, &MainWindow::makeBackup);
    connect(a.mnuMainStatistics, &QAction::triggered, this, &MainWindow::openStatistics);
    connect(a.mnuMainHelpContents, &QAction::triggered, this, &MainWindow::openHelpContents);
    connect(a.mnuMainManual, &QAction::triggered, this, &MainWindow::openManual);
    connect(a.mnuMainBoard, &QAction::triggered, this, &MainWindow::openBoard);
    // A board only a distributor can name: without its address the item
    // would lead nowhere.
    a.mnuMainBoard->setVisible(!webLink(readMakerAddresses(IniFile(paths_.programSettings)).board).isEmpty());
    connect(a.mnuMainVersion, &QAction::triggered, this, &MainWindow::showAboutBox);
    connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::onPageShown);
    // Each drag writes the new size into settings_ at once; sizes().value returns 0 when the
    // splitter has no sizes.
    connect(pages_->Splitter01, &QSplitter::splitterMoved, this,
            [this] { settings_.splitter01 = pages_->Splitter01->sizes().value(0); });
    connect(pages_->SplitterLists, &QSplitter::splitterMoved, this,
            [this] { settings_.listViewBase = pages_->SplitterLists->sizes().value(0); });
    connect(previewSplitter_, &QSplitter::splitterMoved, this,
            [this] { settings_.detailsPreviewWidth = previewSplitter_->sizes().value(1); });
}

// Each page sets only the commands it owns. The download page, or index -1 (for which widget()
// returns null), matches no branch and changes nothing.
void MainWindow::onPageShown(int index)
{
    QWidget* shown = pages_->widget(index);
    if (shown == pages_->TabSheetDir) {
        actions_.mnuMainDataDirAdd->setEnabled(true);
        // Delete is enabled only while an entry is selected; the user category commands do not
        // apply on this page.
        actions_.mnuMainDataDirDelete->setEnabled(pages_->TabSheetDir->selectedEntry() != nullptr);
        for (QAction* userCategory : {actions_.mnuMainUserCategoryAdd, actions_.mnuMainUserCategoryRevision,
                                      actions_.mnuMainUserCategoryDelete})
            userCategory->setEnabled(false);
    } else if (shown == pages_->TabSheetKategorie) {
        actions_.mnuMainDataDirAdd->setEnabled(false);
        actions_.mnuMainDataDirDelete->setEnabled(false);
        browser_->updateFolderCommands();
        // The menu's export follows the detail bar's export button, which may have been enabled
        // while another page was shown.
        actions_.mnuMainExport->setEnabled(pages_->TBtnKategorieExport->isEnabled());
        actions_.mnuMainPrint->setEnabled(false);
    } else if (shown == pages_->TabSheetFind) {
        actions_.mnuMainExport->setEnabled(pages_->TBtnExport->isEnabled());
        actions_.mnuMainPrint->setEnabled(browser_->findListPrintable());
    }
}

void MainWindow::showCollectionStamp(const QString& stamp)
{
    // Status panel 0 shows the stamp after the "更新 ： " caption.
    panels_->setPanelText(0, QStringLiteral("更新 ： ") + stamp);
}

void MainWindow::mainRefresh()
{
    browser_->MainShowRefresh();
}

void MainWindow::discardViews()
{
    // The browser is a child widget, so it still exists in the destructor's body: Qt deletes
    // children only after this body returns.
    browser_->discardViews();
}

void MainWindow::clearFindList()
{
    browser_->clearFindRows();
}

void MainWindow::showCodeSearch(const QString& codes)
{
    search_->showCodeSearch(codes);
}

}  // namespace quillery::gui
