#pragma once
// The category page and the four lists at work: the chooser, the tree, the
// title and detail lists with their sorting, colours and selection, the find
// and bulk-registration lists' columns, the totals in the status bar, and the
// main refresh. The main window calls it from its load sequence, its
// refresh, its commands and its shutdown.

#include "app/user_messages.h"
#include "browse/category_definitions.h"
#include "browse/category_tree.h"
#include "browse/column_text.h"
#include "browse/item_list_settings.h"
#include "browse/list_columns.h"
#include "browse/price_with_tax.h"
#include "browse/row_colors.h"
#include "browse/title_rows.h"
#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "usercat/user_category_files.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFont;
class QMenu;
class QStandardItem;
class QToolBar;
class QTreeView;

namespace quillery::gui {

class CategoryTreeModel;
class MainPages;
class RowColorDelegate;
class RowListModel;
class StatusPanels;
struct MainActions;

class CategoryBrowser : public QObject {
    Q_OBJECT
public:
    CategoryBrowser(MainPages* pages, const MainActions& actions, StatusPanels* panels, CollectionStore& store,
                    const ItemNames& names, UserMessages& messages, QObject* parent = nullptr);
    ~CategoryBrowser() override;

    // The files of the current data folder and the program-wide settings.
    void setPaths(const QString& kategoriePath, const QString& folderSettingsPath, const QString& itemListPath,
                  const QString& programSettingsPath);
    void setUserCategoryFiles(const UserCategoryFiles& files) { userFiles_ = files; }
    // Takes the undo snapshot before a drop changes volumes.
    void setUndoSnapshot(std::function<void()> snapshot) { undoSnapshot_ = std::move(snapshot); }

    // Main load sequence.
    void resetState();
    void buildListColumns();
    void readCategories();
    void fitTreePaneToChooser();
    void restoreChooser();
    void rebuildTree();
    void readPriceSettings();
    void startTotals();
    // The table is about to be replaced: no row may refer to it any more.
    void discardViews();

    // The main refresh after a change of the collection.
    void MainShowRefresh();

    // Shutdown, and before the list layout dialog opens.
    WriteResult saveColumnWidths();

    // Commands.
    // The rows the export command writes for the shown page; null when the
    // page has no list to export.
    const std::vector<int>* exportRows() const;
    void selectAll();
    void showTitleList();
    void showDetailsList();
    void openCategoryDialog(QWidget* parent);
    // `tab`: 0 title list, 1 detail list, 2 find list.
    void openItemListDialog(QWidget* parent, int tab);
    void itemNamesChanged();
    // After the list layout dialog: new columns, rows re-sorted by the
    // initial keys.
    void listLayoutChanged();
    // Puts the chooser back on `position` without rebuilding anything.
    void restoreChooserPosition(int position);
    void moneySettingsChanged();
    void setRowColors(const RowColors& colors);

    // Tests and the other pages look at the state through these.
    const CategoryTree& tree() const { return tree_; }
    const QList<ChooserEntry>& chooser() const { return chooserEntries_; }
    const CategoryTable& categories() const { return categories_; }
    const ItemListSettings& listSettings() const { return listSettings_; }
    int selectedNode() const;
    // Selects a node as a click on it does (-1: none).
    void clickNode(int node);
    RowListModel* titleModel() const { return base_.model; }
    RowListModel* detailModel() const { return details_.model; }
    RowListModel* findModel() const { return find_.model; }
    RowListModel* downloadModel() const { return download_.model; }
    const TitleRows& titleRows() const { return titleRows_; }
    const QString& activeList() const { return activeList_; }
    int sortState(const QString& listName) const;
    // A click on column `column` of a list.
    void clickColumn(const QString& listName, int column);

    // The entry form's commands.
    const std::vector<int>& detailRows() const;
    // Empties the detail rows and fills them for the title of `record` (none
    // for -1), with the detail totals.
    void fillDetailRowsForRecord(int record);
    // The detail rows' volumes were rewritten in place: draws them again and
    // updates the detail totals.
    void detailRowsRewritten();
    // The bulk registration's result list: every row a volume of the
    // exchange file, in file order, no column sorted.
    void showDownloadRows(std::vector<int> rows);
    // Empties the title and detail lists; with `all` the find and
    // bulk-registration lists too.
    void emptyLists(bool all);
    // Moves the title list's single selection one row up or down.
    bool moveTitleSelection(int step);
    std::vector<int> selectedRecordsOf(const QString& listName) const;

    // The find list: the volumes a search found, sorted by the list's column
    // sort or else its initial keys; export and print follow its rows.
    void showFindRows(std::vector<int> rows);
    // A search's result: shown as above, and the list counts as made until
    // the collection is loaded again.
    void showSearchResult(std::vector<int> rows);
    // The find list's record numbers in its order; nothing when no search has
    // been made since the collection was loaded.
    std::optional<std::vector<int>> searchResultRows() const;
    // Empties the find list and forgets its column sort.
    void clearFindRows();
    void selectFindRecords(const std::vector<int>& records);
    // Rows to print: there are rows and the list shows its report style.
    bool findListPrintable() const;
    // "印刷" (menu and button) on while the find list is printable.
    void updatePrintCommands();
    const MoneySettings& money() const { return money_; }
    void setActiveList(const QString& listName) { activeList_ = listName; }
    void clearTreeSelection();
    bool userCategoriesShown() const;

    // User categories (the folder tree while the chooser shows them).
    const UserCategoryTree& userCategories() const { return userTree_; }
    // The number of the selected folder; "0" when none is selected or the
    // tree shows other categories.
    QString selectedUserCategory() const;
    // The folder path text of the first folder numbered `number`.
    std::optional<QString> userCategoryPath(const QString& number) const;
    void createFolder();
    void renameFolder();
    void moveFolderUp();
    void moveFolderDown();
    void deleteFolder();
    // The folder commands on for the selected folder, off without one.
    void updateFolderCommands();
    // Saves the folders while they are shown and may be written.
    WriteResult saveUserCategories();
    QToolBar* folderToolBar() const { return folderBar_; }
    QMenu* folderMenu() const { return folderMenu_; }

    // Drops (the drop handlers call these; tests reach them through real
    // drags).
    // Volumes from `sourceList` ("ListViewBase": the selected titles' volumes;
    // "ListViewDetails": the selected volumes) onto tree node `node`.
    void dropRowsOnNode(const QString& sourceList, int node);
    // The dragged folder onto folder `node` (-1: where there is none).
    void dropFolderOnFolder(int node);
    // Rows of `sourceList` onto title row `row` of the title list.
    void dropRowsOnTitle(const QString& sourceList, int row);

Q_SIGNALS:
    // The collection totals of the latest start have been shown.
    void totalsShown();
    // "新規登録" from the folder tree's popup: a new title in the selected folder.
    void newEntryInFolderRequested();
    // The find list's rows changed; printing follows `printable`.
    void findRowsChanged(bool printable);

private:
    struct List {
        QTreeView* view = nullptr;
        RowListModel* model = nullptr;
        RowColorDelegate* delegate = nullptr;
        ListKind kind = ListKind::Base;
        ColumnSet columns;
        int sortState = 0;
    };

    void setUpList(List& list, QTreeView* view, ListKind kind);
    List* listNamed(const QString& name);
    const List* listNamed(const QString& name) const;
    void showColumns(List& list, const IniFile& ini);
    void storeColumnOrder(List& list);
    void sortClicked(List& list, int logicalColumn);
    void selectRecords(List& list, const std::vector<int>& records);

    void chooserChanged(int position);
    // Whatever makes a node current (a click, the arrow keys, Home or End,
    // typing its caption, a folder command) shows its titles through
    // showCurrentNode; a click on the node already current shows it again.
    void followCurrentNode();
    void currentNodeChanged();
    void nodeClicked(const QModelIndex& index);
    void showCurrentNode();
    // The volumes of a node of the shown tree, for the table as it is now.
    std::vector<int> volumesOfNode(int node) const;
    // The captions a detail row must match; empty when no node is selected.
    NodePath selectedNodePath() const;
    void fillTitleRows();
    void showTitleRows();
    void titleSelectionChanged();
    void otherSelectionChanged(List& list);
    void fillDetailRows(const std::vector<int>& titleRecords);
    void showDetailTotals();
    void reselectTitles();
    void disableListCommands();
    void followFindListForPrinting();
    void enableListCommands(const List& list);
    // The editing commands of `list` on, those of the others off (none for
    // null).
    void setEditCommandsFor(const List* list);
    void clearColumnSort(List& list);
    void makeActive(List& list);
    void chooseFocusRowIfNoneChosen(List& list);
    std::vector<int> selectedRecords(const List& list) const;
    QString cellText(int row, int record, int item) const;

    // User categories.
    void setUpFolderCommands();
    void setUpDrops();
    void loadUserCategoriesIfNeeded();
    void showFolders();
    void folderCaptionEdited(QStandardItem* item);
    // Saves after a change of the folders; shows the failure.
    void saveFoldersAfterChange();
    // Shows the folders again with `position` selected.
    void showFoldersSelecting(int position);
    bool foldersEditable() const;
    QList<int> draggedVolumes(const QString& sourceList);

    MainPages* pages_;
    const MainActions& actions_;
    StatusPanels* panels_;
    CollectionStore& store_;
    const ItemNames& names_;
    UserMessages& messages_;

    QString kategoriePath_;
    QString folderSettingsPath_;
    QString itemListPath_;
    QString programSettingsPath_;

    CategoryTable categories_;
    QList<ChooserEntry> chooserEntries_;
    bool fillingChooser_ = false;
    bool treePaneFitPending_ = false;  // until the splitter has its real size
    CategoryTree tree_;
    quint64 treeRevision_ = 0;  // the collection's revision when the tree was built
    CategoryTreeModel* treeModel_;
    // Off while the tree is rebuilt or cleared on purpose: the caller then
    // fills the lists itself.
    bool followingCurrentNode_ = true;
    // A mouse press on the tree is being handled, and the node it made
    // current (already shown; its click need not show it twice).
    bool treePressed_ = false;
    QPersistentModelIndex shownByPress_;

    ItemListSettings listSettings_;
    TitleIdentity identity_;
    std::optional<ColumnTexts> texts_;
    TitleRows titleRows_;
    List base_;
    List details_;
    List find_;
    List download_;
    QString activeList_;
    // The list that holds the keyboard focus within the main window.
    const List* focusedList_ = nullptr;
    QStringList rememberedTitles_;

    MoneySettings money_;
    quint64 totalsGeneration_ = 0;

    UserCategoryFiles userFiles_;
    UserCategoryTree userTree_;
    bool userTreeLoaded_ = false;
    // A search has filled the find list since the table was loaded.
    bool searched_ = false;
    bool userTreeWritable_ = false;
    // The chooser code the tree was last built for.
    int shownCode_ = kNoCategoryCode;
    QToolBar* folderBar_ = nullptr;
    QMenu* folderMenu_ = nullptr;
    std::function<void()> undoSnapshot_;
};

}  // namespace quillery::gui
