/*
 * Drives the category page. The chooser picks a category definition, rebuildTree builds the tree
 * for it from the collection table, and making a node current fills the title list with that
 * node's titles. Each of the four lists keeps its view, model, delegate and column sort in one
 * List record. The main refresh empties the lists, rebuilds the tree, refills the titles and
 * restores the remembered title selection. fillingChooser_ and followingCurrentNode_ silence the
 * follow-up handlers while the code itself changes the chooser or the tree. Totals are counted on
 * a worker thread, and only the latest start reaches the status bar.
 */
#include "browse/category_browser.h"

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/status_panels.h"
#include "browse/category_tree_model.h"
#include "browse/column_sort.h"
#include "browse/node_volumes.h"
#include "browse/row_color_delegate.h"
#include "browse/row_list_model.h"
#include "browse/totals.h"

#include <QAction>
#include <QComboBox>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>

namespace quillery::gui {

namespace {

// Calls back each time the watched widget gets a new size (the first time
// once it is shown and laid out).
class WhenResized : public QObject {
public:
    WhenResized(QObject* parent, std::function<void()> act) : QObject(parent), act_(std::move(act)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            act_();
        // Returning false lets the resize still reach the splitter.
        return false;
    }

private:
    std::function<void()> act_;
};

}  // namespace

CategoryBrowser::CategoryBrowser(MainPages* pages, const MainActions& actions, StatusPanels* panels,
                                 CollectionStore& store, const ItemNames& names, UserMessages& messages,
                                 QObject* parent)
    : QObject(parent), pages_(pages), actions_(actions), panels_(panels), store_(store), names_(names),
      messages_(messages), treeModel_(new CategoryTreeModel(this))
{
    pages_->TreeViewKategorie->setModel(treeModel_);
    pages_->TreeViewKategorie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This must follow setModel, which gives the view a new selection model, and that selection
    // model is the one followCurrentNode connects to.
    followCurrentNode();
    connect(pages_->comTree, &QComboBox::currentIndexChanged, this, &CategoryBrowser::chooserChanged);
    // The filter is parented to the splitter, so it lives as long as the splitter does. It
    // finishes a fit that readCategories had to defer while the splitter was hidden.
    pages_->Splitter01->installEventFilter(new WhenResized(pages_->Splitter01, [this] {
        if (treePaneFitPending_)
            fitTreePaneToChooser();
    }));

    setUpList(base_, pages_->ListViewBase, ListKind::Base);
    setUpList(details_, pages_->ListViewDetails, ListKind::Details);
    setUpList(find_, pages_->ListViewFind, ListKind::Find);
    setUpList(download_, pages_->ListViewDownload, ListKind::Download);
    disableListCommands();
    followFindListForPrinting();
    setUpFolderCommands();
    setUpDrops();
}

CategoryBrowser::~CategoryBrowser() = default;

void CategoryBrowser::setPaths(const QString& kategoriePath, const QString& folderSettingsPath,
                               const QString& itemListPath, const QString& programSettingsPath)
{
    kategoriePath_ = kategoriePath;
    folderSettingsPath_ = folderSettingsPath;
    itemListPath_ = itemListPath;
    programSettingsPath_ = programSettingsPath;
}

void CategoryBrowser::resetState()
{
    // The next build reads the folders of the (maybe other) data folder.
    userTreeLoaded_ = false;
    activeList_.clear();
    for (List* list : {&base_, &details_, &find_, &download_})
        clearColumnSort(*list);
}

void CategoryBrowser::discardViews()
{
    // The rollback turns following off for this scope only, so emptying the tree does not show a
    // node of the table being replaced. The earlier value comes back on return.
    const QScopedValueRollback quiet(followingCurrentNode_, false);
    titleRows_ = {};
    searched_ = false;
    for (List* list : {&base_, &details_, &find_, &download_})
        list->model->setRows({});
    tree_ = {};
    treeModel_->show(tree_);
    disableListCommands();
}

// ---- Category chooser ----------------------------------------------------

void CategoryBrowser::readCategories()
{
    QString error;
    categories_ = readCategoryDefinitions(kategoriePath_, &error);
    // The error is reported, but categories_ still keeps whatever the read returned.
    if (!error.isEmpty())
        messages_.error(QStringLiteral("カテゴリー登録を読み込めませんでした。\r\n%1\r\n%2").arg(kategoriePath_, error));
    // The caption is taken before the clear, so the same definition can be chosen again after the
    // refill.
    const QString remembered = pages_->comTree->currentText();
    chooserEntries_ = chooserEntries(categories_, names_);
    // While this is set, chooserChanged ignores the clear and the refill, so nothing is saved and
    // no refresh runs.
    fillingChooser_ = true;
    pages_->comTree->clear();
    for (const ChooserEntry& entry : chooserEntries_)
        pages_->comTree->addItem(entry.text, entry.code);
    pages_->comTree->setCurrentIndex(chooserPositionOfDefinition(chooserEntries_, remembered));
    fillingChooser_ = false;
    // If the splitter is still hidden, the fit returns early and this flag makes the resize filter
    // retry it.
    treePaneFitPending_ = true;
    fitTreePaneToChooser();
}

// The tree pane is made wide enough to show the chooser's longest entry
// whole ("ユーザーカテゴリー", "発行所・レーベル・シリーズ"); the user can
// still drag it narrower.
void CategoryBrowser::fitTreePaneToChooser()
{
    QComboBox* chooser = pages_->comTree;
    int widest = 0;
    for (int i = 0; i < chooser->count(); ++i)
        widest = std::max(widest, chooser->fontMetrics().horizontalAdvance(chooser->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(chooser);
    const int chooserWidth =
        chooser->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, chooser->height()), chooser).width();
    // For example, a chooser 180 wide and a button 24 wide need 212.
    const int needed = chooserWidth + pages_->BtnKategorie->sizeHint().width() + 8;
    // The early return leaves treePaneFitPending_ set, so the next resize retries the fit.
    if (!pages_->Splitter01->isVisible())
        return;  // laid out at its real size once shown
    treePaneFitPending_ = false;
    QList<int> sizes = pages_->Splitter01->sizes();
    // Nothing changes when the splitter does not have two panes, the tree pane is already wide
    // enough, or the whole width cannot hold it. For example, {150, 650} with 212 needed becomes
    // {212, 588}.
    if (sizes.size() != 2 || sizes[0] >= needed || sizes[0] + sizes[1] <= needed)
        return;
    sizes[1] -= needed - sizes[0];
    sizes[0] = needed;
    pages_->Splitter01->setSizes(sizes);
}

void CategoryBrowser::restoreChooser()
{
    const int position = readTreeCaption(IniFile(folderSettingsPath_));
    fillingChooser_ = true;
    // A stored position that does not fit the chooser becomes -1, which selects no entry.
    // fillingChooser_ suppresses the refresh.
    pages_->comTree->setCurrentIndex(position >= 0 && position < pages_->comTree->count() ? position : -1);
    fillingChooser_ = false;
}

void CategoryBrowser::restoreChooserPosition(int position)
{
    fillingChooser_ = true;
    pages_->comTree->setCurrentIndex(position < pages_->comTree->count() ? position : -1);
    fillingChooser_ = false;
}

void CategoryBrowser::chooserChanged(int position)
{
    if (fillingChooser_)
        return;
    // Leaving the folder tree saves its folders and drops the loaded tree, so the next showing
    // reads the folders again from the files.
    if (shownCode_ == kUserCategoryCode) {
        saveFoldersAfterChange();
        userTreeLoaded_ = false;
    }
    IniFile settings(folderSettingsPath_);
    writeTreeCaption(settings, position);
    const WriteResult saved = settings.save();
    // A failed save is reported, but the refresh still runs with the new choice.
    if (!saved)
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(folderSettingsPath_, saved.error));
    MainShowRefresh();
}

// ---- Tree ------------------------------------------------------------------

int CategoryBrowser::selectedNode() const
{
    return CategoryTreeModel::nodeOf(pages_->TreeViewKategorie->currentIndex());
}

void CategoryBrowser::rebuildTree()
{
    const int code = chooserCode(chooserEntries_, pages_->comTree->currentIndex());
    QTreeView* view = pages_->TreeViewKategorie;
    const bool folders = code == kUserCategoryCode;
    const bool wereFolders = shownCode_ == kUserCategoryCode;
    // Folders are found again by their number, category nodes by captions.
    const int selected = selectedNode();
    // A folder is found again by its number only if the old tree also showed folders. The bounds
    // check guards against a stale selection.
    const QString rememberedNumber =
        wereFolders && selected >= 0 && size_t(selected) < tree_.nodes.size() ? tree_.nodes[size_t(selected)].point.UKNO
                                                                               : QString();
    const QStringList remembered = wereFolders ? QStringList() : rememberSelection(tree_, selected);
    // The caller fills the lists for the node selected again.
    const QScopedValueRollback quiet(followingCurrentNode_, false);
    shownCode_ = code;
    // Editing captions and dragging nodes are allowed only in the folder tree; other trees only
    // accept drops.
    view->setEditTriggers(folders ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
    view->setDragDropMode(folders ? QAbstractItemView::DragDrop : QAbstractItemView::DropOnly);
    folderBar_->setVisible(folders);
    // Updates stay off until the new tree and its selection are in place, so the half-built tree
    // is never drawn.
    view->setUpdatesEnabled(false);
    int restored = -1;
    if (folders) {
        loadUserCategoriesIfNeeded();
        showFolders();
        // The search stops at the first folder with the remembered number.
        if (selected >= 0 && wereFolders)
            for (size_t n = 0; n < tree_.nodes.size() && restored < 0; ++n)
                if (tree_.nodes[n].point.UKNO == rememberedNumber)
                    restored = int(n);
    } else {
        const LevelItems levels = levelItemsForCode(categories_, code);
        // With no category chosen, or an empty table, the tree stays empty.
        if (code != kNoCategoryCode && !store_.table().empty())
            tree_ = buildCategoryTree(store_.table(), levels, readLevelColors(IniFile(programSettingsPath_)));
        else
            tree_ = {};
        // volumesOfNode compares this revision with the store's to decide whether the tree's
        // cached match lists still apply.
        treeRevision_ = store_.revision();
        treeModel_->show(tree_);
        restored = remembered.isEmpty() ? -1 : restoreSelection(tree_, remembered);
    }
    if (restored >= 0) {
        const QModelIndex index = treeModel_->indexOfNode(restored);
        // Following is off here, so making the node current fills no lists; the caller fills them.
        view->setCurrentIndex(index);
        view->scrollTo(index);
    }
    view->setUpdatesEnabled(true);
    updateFolderCommands();
}

std::vector<int> CategoryBrowser::volumesOfNode(int node) const
{
    // The match lists of the build answer only while the table is the one
    // they were built from; the entry form saves and deletes between builds.
    if (treeRevision_ == store_.revision())
        return tree_.volumesOf(node);
    // Otherwise the node's caption path is matched again against the current table.
    return volumesOfPath(store_.table(), nodePath(tree_, node));
}

NodePath CategoryBrowser::selectedNodePath() const
{
    const int node = selectedNode();
    return node >= 0 ? nodePath(tree_, node) : NodePath{};
}

void CategoryBrowser::clickNode(int node)
{
    // The call goes through nodeClicked, so it behaves exactly like a real click, including the
    // check against a node already shown by a press.
    nodeClicked(treeModel_->indexOfNode(node));
}

namespace {

// Tells the browser when a mouse press on the tree begins and ends, so that
// the node a press made current is shown once, not again by its click.
class TreePress : public QObject {
public:
    TreePress(QObject* parent, bool& pressed, QPersistentModelIndex& shown)
        : QObject(parent), pressed_(pressed), shown_(shown) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A new press clears shownByPress_, so a node shown by an earlier press cannot swallow
        // this press's click.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            pressed_ = true;
            shown_ = QPersistentModelIndex();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressed_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool& pressed_;
    QPersistentModelIndex& shown_;
};

}  // namespace

void CategoryBrowser::followCurrentNode()
{
    QTreeView* tree = pages_->TreeViewKategorie;
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &CategoryBrowser::currentNodeChanged);
    connect(tree, &QTreeView::clicked, this, &CategoryBrowser::nodeClicked);
    // Enter on the current node shows it again, as a click does.
    connect(tree, &QTreeView::activated, this, &CategoryBrowser::nodeClicked);
    // The filter goes on the viewport, because a tree view's mouse events arrive there.
    tree->viewport()->installEventFilter(new TreePress(tree, treePressed_, shownByPress_));
}

void CategoryBrowser::currentNodeChanged()
{
    if (!followingCurrentNode_)
        return;
    showCurrentNode();
    // A press first makes the node current and shows it here; recording the node lets the click
    // that follows on release skip showing it a second time.
    if (treePressed_)
        shownByPress_ = pages_->TreeViewKategorie->currentIndex();
}

void CategoryBrowser::nodeClicked(const QModelIndex& index)
{
    const bool justShown = index.isValid() && index == shownByPress_;
    shownByPress_ = QPersistentModelIndex();
    if (justShown)
        return;
    // A click on a node that is not current only makes it current; currentNodeChanged then shows
    // it.
    if (pages_->TreeViewKategorie->currentIndex() != index) {
        pages_->TreeViewKategorie->setCurrentIndex(index);  // shown as it becomes current
        return;
    }
    showCurrentNode();
}

void CategoryBrowser::showCurrentNode()
{
    clearColumnSort(base_);
    clearColumnSort(details_);
    details_.model->setRows({});
    // The detail totals panel is cleared together with the detail rows, so it never describes rows
    // that are gone.
    panels_->setPanelText(5, QString());
    disableListCommands();
    activeList_.clear();
    fillTitleRows();
    showTitleRows();
}

void CategoryBrowser::fillTitleRows()
{
    titleRows_ = {};
    const int node = selectedNode();
    // With no selected node, the title rows stay empty and panel 4 keeps its old text.
    if (node < 0)
        return;
    titleRows_ = formTitleRows(store_.table(), volumesOfNode(node), identity_);
    panels_->setPanelText(4, groupCountText(qsizetype(titleRows_.rows.size())));
    panels_->setPanelText(5, QString());
}

void CategoryBrowser::showTitleRows()
{
    // The rows are sorted before they reach the model, so the list is never shown unsorted.
    sortTitleRows(store_.table(), titleRows_, base_.sortState, listSettings_.baseSort);
    base_.model->setRows(titleRows_.rows);
}

// ---- Main refresh --------------------------------------------------------

void CategoryBrowser::MainShowRefresh()
{
    disableListCommands();
    base_.model->setRows({});
    details_.model->setRows({});
    rebuildTree();
    fillTitleRows();
    showTitleRows();
    // The remembered titles are reselected only when the title or detail list was active.
    if (activeList_ == QLatin1String("ListViewBase") || activeList_ == QLatin1String("ListViewDetails"))
        reselectTitles();
    // The commands come back only if the active list still has a selection after the refill.
    if (List* active = listNamed(activeList_); active && active->view->selectionModel()->hasSelection())
        enableListCommands(*active);
}

void CategoryBrowser::reselectTitles()
{
    const QStringList remembered = rememberedTitles_;
    QItemSelection selection;
    const auto& rows = base_.model->rows();
    // Rows match by the text of their record number, and all matches replace the selection in a
    // single call.
    for (size_t row = 0; row < rows.size(); ++row)
        if (remembered.contains(QString::number(rows[row])))
            selection.select(base_.model->index(int(row), 0),
                             base_.model->index(int(row), base_.model->columnCount() - 1));
    // If nothing matched, the list keeps its current selection.
    if (!selection.isEmpty())
        base_.view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// ---- Price settings and totals -------------------------------------------

void CategoryBrowser::readPriceSettings()
{
    money_ = readMoneySettings(IniFile(programSettingsPath_));
}

void CategoryBrowser::moneySettingsChanged()
{
    readPriceSettings();
    startTotals();
    showDetailTotals();
}

void CategoryBrowser::startTotals()
{
    // The worker gets its own copy of the three items of every volume, so the
    // collection may change while it counts; a late result of an earlier
    // start is dropped.
    const quint64 generation = ++totalsGeneration_;
    auto* watcher = new QFutureWatcher<CollectionTotals>(this);
    connect(watcher, &QFutureWatcher<CollectionTotals>::finished, this, [this, watcher, generation] {
        // The watcher is scheduled for deletion in every case, including when its result is
        // dropped.
        watcher->deleteLater();
        if (generation != totalsGeneration_ || watcher->isCanceled())
            return;
        const CollectionTotals totals = watcher->result();
        panels_->setPanelText(1, volumesPanelText(totals, names_));
        panels_->setPanelText(2, moneyPanelText(totals, names_));
        Q_EMIT totalsShown();
    });
    // The snapshot is taken here on the calling thread, before the worker starts.
    watcher->setFuture(QtConcurrent::run(computeCollectionTotals, takeTotalsSnapshot(store_.table(), money_)));
}

void CategoryBrowser::showDetailTotals()
{
    const std::vector<int>& rows = details_.model->rows();
    // An empty detail list leaves panel 5 as it is; showCurrentNode has already cleared it.
    if (rows.empty())
        return;
    const qint64 sum = sumMoney(store_.table(), rows, money_);
    const DetailTotalsText text = detailTotalsParts(store_.table(), rows, sum, names_);
    panels_->setPanelText(StatusPanels::kDetailTotals, text.lead, text.title, text.figures);
}

}  // namespace quillery::gui
