#pragma once
// TfrmMain: the main window. Making it fixes the program paths, reads the
// window and folder settings and runs the main load sequence; closing it
// saves the settings and checks the collection file.

#include "app/app_host.h"
#include "app/command_line_switches.h"
#include "app/load_step.h"
#include "app/main_menus.h"
#include "app/thumbnail_cache_files.h"
#include "app/user_messages.h"
#include "browse/export_command.h"
#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "collection/undo_snapshot.h"
#include "exchange/import_progress.h"
#include "exchange/inport.h"
#include "plugins/acquisition_settings.h"
#include "plugins/collection_services_hold.h"
#include "plugins/entry_lookup_thread.h"
#include "plugins/plugin_registry.h"
#include "preview/outside_opener.h"
#include "preview/page_template.h"
#include "settings/data_folders.h"
#include "settings/main_window_settings.h"
#include "settings/page_visibility.h"
#include "settings/program_paths.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QSplitter;
class QThread;

namespace quillery {
struct BulkTally;
struct CodeFetchOutcome;
}  // namespace quillery

namespace quillery::gui {

class CategoryBrowser;
class EntryHost;
class BulkEntrySteps;
class BulkPageView;
class MainPages;
class TfrmEntry;
class BarcodeScanning;
class StatusPanels;
class MainPluginWindow;
class WebPane;
class ThumbnailList;
class SearchCommands;
class PocketService;

class MainWindow;
// The plug-in host services reach the window through its bridge while it lives.
void installPluginHost(MainWindow& window, std::unique_ptr<MainPluginWindow>& bridge);
void uninstallPluginHost(std::unique_ptr<MainPluginWindow>& bridge);

class MainWindow : public QMainWindow, public AppHost {
    Q_OBJECT
public:
    // Runs FormCreate with the start's command line (arguments 1 and 2 are
    // the switch and its value).
    MainWindow(UserMessages& messages, const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The main load sequence: rebuilds everything of the current data folder
    // from disk. False when it stopped early (the reason was shown).
    bool Load();
    // Tests and diagnostics see each step as it begins.
    void setLoadStepObserver(std::function<void(LoadStep)> observer) { stepObserver_ = std::move(observer); }

    // A second start: bring the window to the front, then apply a forwarded
    // command line block when one came.
    void receiveFromSecondStart(const QByteArray& block);

    // AppHost
    void runMainLoad() override { Load(); }
    void showCollectionStamp(const QString& stamp) override;
    void mainRefresh() override;
    void discardViews() override;
    void clearFindList() override;

    const ProgramPaths& programPaths() const { return paths_; }
    const DataFolder& dataFolder() const { return dataFolder_; }
    const CollectionStore& store() const { return store_; }
    const MainWindowSettings& windowSettings() const { return settings_; }
    MainPages* pages() const { return pages_; }
    StatusPanels* panels() const { return panels_; }
    const MainActions& actions() const { return actions_; }
    QWidget* previewPanel() const { return previewPanel_; }
    // The preview of the current volume and the user thumbnail page
    // (DetailsCustom, in the detail list's place while it is shown).
    WebPane* preview() const { return preview_; }
    WebPane* userPage() const { return userPage_; }
    // Shows the current volume in the preview when the preview is shown.
    void showCurrentVolumeInPreview();
    // Rebuilds the user thumbnail page for the detail rows when it is shown.
    void rebuildUserPage();
    // リンク先表示: the current volume's shop link, opened outside.
    void PmnuDetailsLinkClick();
    // Tests see the addresses the program would open outside.
    void setLinkOpener(LinkOpener opener) { linkOpener_ = std::move(opener); }
    CategoryBrowser* browser() const { return browser_; }
    // The thumbnail modes of the detail and find lists.
    ThumbnailList* detailThumbnails() const { return detailThumbnails_; }
    ThumbnailList* findThumbnails() const { return findThumbnails_; }
    SearchCommands* search() const { return search_; }
    // The bulk registration's last step: lists the volumes of `codes` (one a
    // line) on the search page's code page.
    void showCodeSearch(const QString& codes);
    // The open entry form, if any.
    TfrmEntry* entryForm() const;
    // Bar codes read into the entry form and the bulk code list (scan_commands.cpp).
    BarcodeScanning& scanning();
    // The pocket catalogue a phone opens (pocket_commands.cpp).
    PocketService& pocket() const { return *pocket_; }
    // Entry commands: new volume, open for editing, delete titles, delete volumes.
    void mnuMainNewClick();
    // "新規登録" of the tree's and the title list's popups: a new title in the
    // selected user category.
    void PopupMainNewClick();
    void mnuMainBaseRevisionClick();
    void mnuMainBaseDeleteClick();
    void mnuMainDeleteClick();
    UserMessages& messages() const { return messages_; }

    // Plug-ins, as the last load found them.
    const PluginRegistry& plugins() const { return plugins_; }
    const AcquisitionSettings& acquisitionSettings() const { return acquisition_; }
    const QList<TDLLSet>& searchPriorityList() const { return searchPriority_; }
    // Rebuilds the プラグイン menu from the registry.
    void BuildPluginMenu();
    // What the entry form's lookup runs with, as the last load set it up.
    LookupRun entryLookupSetup() const;
    // The acquisition settings dialog, modal over `parent`; OK saves and
    // reads the settings again.
    void openAcquisitionSettings(QWidget* parent);
    // The import a plug-in asks for (current line format); the views are
    // rebuilt when the collection changed.
    ImportOutcome importForPlugin(const QString& path, ImportProgress& progress);
    // Tests use a keyring of their own.
    void setSecretStore(std::unique_ptr<SecretStore> secrets);

    // Bulk revision, data sort and the undo of the last bulk change.
    void mnuMainBaseAllRevisionClick();
    void mnuMainDataSortClick();
    void mnuMainUndoClick();
    // Tests answer the export's save dialog themselves.
    void setExportChooser(ExportChooser chooser) { exportChooser_ = std::move(chooser); }

    // Bulk registration. A code check of a plug-in took a code off the bulk
    // code list: the page's progress follows.
    void showBulkCodeProgress();
    // A code fetch or bulk lookup is running.
    bool bulkRunning() const;
    // The found volumes are shown and the collection is the exchange file.
    bool bulkResultsShown() const { return bulkResultsShown_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Frame
    void buildFrame();
    void buildToolBar();
    void connectCommands();
    void onPageShown(int index);

    // FormCreate
    void FormCreate(const QStringList& arguments);
    void fixProgramPaths();
    void openThumbnailCaches();
    void showStartPages();
    void readWindowAndFolderSettings();
    void fillNewReleaseMonth();
    void writePlaceholderImage();

    // Main window settings
    void applyWindowSettings();
    void applyListColorsAndFont();
    void applyPreviewPanel();
    void applyPageVisibility(const PageVisibility& visibility);
    MainWindowSettings collectWindowSettings() const;
    WindowShowState showState() const;

    // Main load sequence and its steps
    void beginStep(LoadStep step);
    void resetLoadState();
    void disableSelectionCommands();
    bool openDataFolder();
    void showDataFolder();
    void prepareFolderSettings();
    void registerPlugins();
    // A plug-in run from the menu or at a load is a run of its own: a stop
    // left by an earlier lookup must not fail its requests before they
    // start. A stop of a lookup or bulk run still going stays.
    void clearStaleStop();
    void loadItemNames();
    void readAcquisitionSettings();
    void buildListColumns();
    void readCategories();
    void restoreCategoryChooser();
    void buildCategoryTree();
    void readPriceSettings();
    void startTotals();
    void setCaption();

    // Data folders
    void refreshDataFolderList();
    void addDataFolder();
    void removeDataFolder();
    void switchDataFolder(const DataFolderEntry& entry);

    // Command-line switches
    void applyStartSwitch(const StartSwitch& request);
    void startBulkLookup();
    void startCodeSearch();
    void endBulkRegistration();

    // Bulk registration
    void connectBulkCommands();
    void connectScanCommands();
    void startPocketService();
    void readCodeFetchCaptions();
    void BtnDLClearClick();
    void BtnDLISBNSearchClick();
    void codeFetchEnded(const CodeFetchOutcome& outcome, const QString& pluginName);
    // The candidates shown, as collection lines (carried into another run).
    QStringList candidateLines() const;
    void startBulkEntryLookup(const QStringList& codes, const QStringList& keptLines);
    void bulkLookupEnded(const BulkTally& tally);
    void showBulkTally(const BulkTally& tally);
    void showDownloadRows();
    void BtnDLReISBNSearchClick();
    void BtnDLSaveClick();
    void BtnDLCancelClick();
    void backToCollection();
    void lockForBulkRun(bool lookup);
    void unlockAfterBulkRun();
    void bulkThreadStarted(QThread* thread);

    // Shutdown
    void shutDown();
    bool saveOnClose();
    WriteResult saveWindowSettings();
    WriteResult saveItemNames();
    WriteResult saveColumnWidths();
    WriteResult saveUserCategories();

    // Plug-ins
    void connectAcquisitionCommands();
    PluginCallContext pluginCallContext() const;
    void runPluginEntry(int tag);
    void openPluginFolder();
    void openPluginDownloadPage();

    // Import, backup and restore
    void importFromFile();
    void importFromOtherProgram();
    void makeBackup();

    // Browsing: export, display settings, list layout, categories
    void connectBrowseCommands();
    void exportList();
    // "印刷" of the menu and of the search page's button: the find list as
    // it is shown, through the print preview.
    void printFindList();
    void chooseListColors();
    void chooseListFont();
    void openIndicationSettings();
    void openItemNames();
    void openItemListSettings(int tab);
    void openCategorySettings();

    // Entry form
    void connectEntryCommands();
    void openEntryForm();
    // False when the open form refused to close.
    bool closeEntryForm();
    void entryFormClosed();

    // Thumbnails
    void connectThumbnailCommands();
    void lockForFindPass();
    void unlockAfterFindPass();

    // Statistics
    void openStatistics();

    // Preview and user thumbnail page
    void buildPreviewPanes();
    void connectPreviewCommands();
    PageContext pageContext() const;
    void openOutsideLink(const QUrl& url);

    // Bulk revision, data sort, undo
    void connectReviseCommands();
    void takeUndoSnapshot();
    // The undo command is on only while the collection is bound to the file
    // its snapshot was taken from.
    void showUndoCommandForCollection();

    // Help
    void openHelpContents();
    void openManual();
    void openBoard();
    void showAboutBox();

    UserMessages& messages_;
    CollectionStore store_;
    ItemNames itemNames_;
    ProgramPaths paths_;
    DataFolder dataFolder_;
    DataFolderPaths folderPaths_;
    bool folderPathsBuilt_ = false;
    ThumbnailCacheFiles thumbnailCaches_;
    MainWindowSettings settings_;
    std::function<void(LoadStep)> stepObserver_;
    bool shutDown_ = false;

    MainActions actions_;
    MainPages* pages_ = nullptr;
    StatusPanels* panels_ = nullptr;
    QSplitter* previewSplitter_ = nullptr;
    QWidget* previewPanel_ = nullptr;
    CategoryBrowser* browser_ = nullptr;
    WebPane* preview_ = nullptr;
    WebPane* userPage_ = nullptr;
    LinkOpener linkOpener_;
    QString shownPreviewError_;
    bool userPageQueued_ = false;
    ThumbnailList* detailThumbnails_ = nullptr;
    ThumbnailList* findThumbnails_ = nullptr;
    // What the find list's pass turned off, to be turned back on as it was.
    struct FindPassLock {
        bool locked = false;
        QList<QPair<QPointer<QAction>, bool>> actions;
        QList<QPair<QPointer<QAbstractButton>, bool>> buttons;
        QList<QPair<int, bool>> tabs;
    } findLock_;
    SearchCommands* search_ = nullptr;
    ExportChooser exportChooser_;
    int lastListLayoutTab_ = 0;
    QPointer<TfrmEntry> entryForm_;
    std::unique_ptr<EntryHost> entryHost_;
    std::unique_ptr<BarcodeScanning> scanning_;
    std::unique_ptr<PocketService> pocket_;
    bool entrySaved_ = false;

    PluginRegistry plugins_;
    AcquisitionSettings acquisition_;
    QList<TDLLSet> searchPriority_;
    std::unique_ptr<SecretStore> secrets_;
    std::unique_ptr<MainPluginWindow> pluginWindow_;
    UndoState undoState_;

    std::unique_ptr<BulkPageView> bulkView_;
    std::unique_ptr<BulkEntrySteps> bulkSteps_;
    QPointer<QThread> bulkThread_;
    QAction* TBtnDownloadStop_ = nullptr;
    // The menu commands a bulk run turned off, with their state before.
    QList<std::pair<QPointer<QAction>, bool>> bulkLocked_;
    // From the start of a bulk run until its results are registered or
    // dropped, plug-ins may not reload or import into the collection.
    std::optional<CollectionServicesHold> bulkHold_;
    int bulkMaximum_ = 0;         // lines of the bulk code list at the start
    QString savedBulkCodes_;      // the list's text at the start
    bool bulkResultsShown_ = false;
    bool closeAfterBulkRun_ = false;
};

}  // namespace quillery::gui
