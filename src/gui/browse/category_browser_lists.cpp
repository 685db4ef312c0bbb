// The four lists of the category browser: columns from the list layout,
// column click sorting, selection, the active list, the list commands and
// select all.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "browse/category_browser.h"
#include "browse/column_sort.h"
#include "browse/node_volumes.h"
#include "browse/row_color_delegate.h"
#include "browse/row_list_model.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSet>
#include <QTreeView>

namespace quillery::gui {
namespace {

// These names key the active list, listNamed and the models' object names. An unknown kind gives
// an empty name.
const char* listName(ListKind kind)
{
    switch (kind) {
    case ListKind::Base: return "ListViewBase";
    case ListKind::Details: return "ListViewDetails";
    case ListKind::Find: return "ListViewFind";
    case ListKind::Download: return "ListViewDownload";
    }
    return "";
}

// Makes a press of either button on a list make it the active list, and
// keeps track of whether the list holds the focus. A menu, a popup or
// another window taking the keyboard for a while does not move the focus
// within the main window: the list keeps its state until the focus goes to
// another control.
class ListActivity : public QObject {
public:
    ListActivity(QObject* parent, std::function<void()> pressed, std::function<void(Qt::FocusReason)> entered,
                 std::function<void()> left)
        : QObject(parent), pressed_(std::move(pressed)), entered_(std::move(entered)), left_(std::move(left)) {}

protected:
    // Only left and right presses make the list active; other buttons are ignored. The base
    // filter's answer is returned, so every event still reaches the view.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton || button == Qt::RightButton)
                pressed_();
        } else if (event->type() == QEvent::FocusOut) {
            if (!isPassing(static_cast<QFocusEvent*>(event)->reason()))
                left_();
        } else if (event->type() == QEvent::FocusIn) {
            entered_(static_cast<QFocusEvent*>(event)->reason());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The reasons under which the focus goes away only for a while: a popup, the menu bar or
    // another window.
    static bool isPassing(Qt::FocusReason reason)
    {
        return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason
               || reason == Qt::ActiveWindowFocusReason;
    }

    std::function<void()> pressed_;
    std::function<void(Qt::FocusReason)> entered_;
    std::function<void()> left_;
};

}  // namespace

// Each list gets a model that asks cellText for every cell, a row color delegate, and a header
// whose clicks sort and whose moves are stored. The List is captured by reference in the
// connections below, so it must live as long as the view.
void CategoryBrowser::setUpList(List& list, QTreeView* view, ListKind kind)
{
    list.view = view;
    list.kind = kind;
    list.model = new RowListModel([this](int row, int record, int item) { return cellText(row, record, item); }, this);
    list.model->setObjectName(QLatin1String(listName(kind)) + QStringLiteral("Model"));
    list.model->setTable(&store_.table());
    view->setModel(list.model);
    list.delegate = new RowColorDelegate(view);
    view->setItemDelegate(list.delegate);
    QHeaderView* header = view->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(true);
    // A section of -1 shows no sort indicator until a column is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionClicked, this, [this, &list](int column) { sortClicked(list, column); });
    connect(header, &QHeaderView::sectionMoved, this, [this, &list] { storeColumnOrder(list); });
    // A change in the title list refills the detail rows. In the other lists it only updates the
    // commands and the current volume.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, &list] {
        if (&list == &base_)
            titleSelectionChanged();
        else
            otherSelectionChanged(list);
    });
    // Item views deliver mouse presses to the viewport but focus events to the view itself. That
    // is why there are two filters, and the viewport one ignores focus.
    view->viewport()->installEventFilter(new ListActivity(
        view, [this, &list] { makeActive(list); }, [](Qt::FocusReason) {}, [] {}));
    view->installEventFilter(new ListActivity(
        view, [this, &list] { makeActive(list); },
        [this, &list](Qt::FocusReason reason) {
            focusedList_ = &list;
            makeActive(list);
            // After the view has taken the focus itself.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                QMetaObject::invokeMethod(this, [this, &list] { chooseFocusRowIfNoneChosen(list); },
                                          Qt::QueuedConnection);
        },
        [this, &list] {
            // Only clears the focused list if it is still this one. Another list may already have
            // taken the focus.
            if (focusedList_ == &list)
                focusedList_ = nullptr;
            actions_.mnuMainSelectAll->setEnabled(false);
        }));
}

// Tabbing into a list with rows but none chosen chooses the row under the
// focus frame, as a click would: otherwise the list shows nothing chosen
// and the first arrow key skips that row.
void CategoryBrowser::chooseFocusRowIfNoneChosen(List& list)
{
    // Does nothing on an empty list, or when rows are already selected.
    if (list.model->rowCount() == 0 || list.view->selectionModel()->hasSelection())
        return;
    const QModelIndex current = list.view->currentIndex();
    // The view's own way, as a click: the arrow keys then go on from it.
    list.view->setCurrentIndex(current.isValid() ? current : list.model->index(0, 0));
}

CategoryBrowser::List* CategoryBrowser::listNamed(const QString& name)
{
    // Compares against listName, so the same names serve activeList_, the ini keys' callers and
    // the models. An unknown name gives nullptr.
    for (List* list : {&base_, &details_, &find_, &download_})
        if (name == QLatin1String(listName(list->kind)))
            return list;
    return nullptr;
}

const CategoryBrowser::List* CategoryBrowser::listNamed(const QString& name) const
{
    // Shares the non-const lookup, which only reads.
    return const_cast<CategoryBrowser*>(this)->listNamed(name);
}

int CategoryBrowser::sortState(const QString& name) const
{
    const List* list = listNamed(name);
    // An unknown list reports 0, the same state as no column sort.
    return list ? list->sortState : 0;
}

// ---- Columns -------------------------------------------------------------

void CategoryBrowser::buildListColumns()
{
    // The list layout file is read once here, and that single copy serves all four lists.
    const IniFile ini(itemListPath_);
    listSettings_ = readItemListSettings(ini);
    // identity_ comes from the base list's switches. volumesOfTitle uses it to group the detail
    // rows under a title.
    identity_ = TitleIdentity::fromBaseSwitches(listSettings_);
    texts_.emplace(names_);
    for (List* list : {&base_, &details_, &find_, &download_})
        showColumns(*list, ini);
}

void CategoryBrowser::itemNamesChanged()
{
    // texts_ is rebuilt from names_ before the columns, since cellText reads from it.
    texts_.emplace(names_);
    const IniFile ini(itemListPath_);
    // The download list is not rebuilt here; only base, details and find take the new names.
    for (List* list : {&base_, &details_, &find_})
        showColumns(*list, ini);
}

void CategoryBrowser::listLayoutChanged()
{
    const IniFile ini(itemListPath_);
    listSettings_ = readItemListSettings(ini);
    identity_ = TitleIdentity::fromBaseSwitches(listSettings_);
    // The rows go back to the initial keys, so no column sort holds any more
    // (the columns it referred to may have moved or gone).
    for (List* list : {&base_, &details_, &find_}) {
        showColumns(*list, ini);
        clearColumnSort(*list);
    }
    titleRows_.rows = base_.model->rows();
    // State 0 sorts the title rows by the base list's initial keys, keeping each row's count next
    // to it.
    sortTitleRows(store_.table(), titleRows_, 0, listSettings_.baseSort);
    base_.model->setRows(titleRows_.rows);
    const std::pair<List*, const InitialSortKeys*> others[] = {{&details_, &listSettings_.detailsSort},
                                                               {&find_, &listSettings_.findSort}};
    // The detail and find rows are re-sorted by their own initial keys. The download list is left
    // as it is.
    for (const auto& [list, keys] : others) {
        std::vector<int> rows = list->model->rows();
        sortByInitialKeys(store_.table(), rows, *keys);
        list->model->setRows(std::move(rows));
    }
}

void CategoryBrowser::showColumns(List& list, const IniFile& ini)
{
    // The set is built once first only to learn its column count, which readColumnOrder needs to
    // check the stored order against.
    const int count = int(buildColumnSet(list.kind, listSettings_, names_).columns.size());
    list.columns = buildColumnSet(list.kind, listSettings_, names_, readColumnOrder(ini, list.kind, count));
    list.model->setColumns(list.columns.columns);
    QHeaderView* header = list.view->header();
    // Blocks sectionMoved during the moves below. Otherwise each move would call storeColumnOrder
    // and write the file.
    const QSignalBlocker quiet(header);
    // Back to the natural order before the stored one is applied.
    for (int visual = 0; visual < header->count(); ++visual)
        if (header->logicalIndex(visual) != visual)
            header->moveSection(header->visualIndex(visual), visual);
    for (int column = 0; column < list.columns.columns.size(); ++column)
        header->resizeSection(column, list.columns.columns[column].width);
    // Column 0 is always hidden. This is why showTitleList and showDetailsList start on column 1.
    header->setSectionHidden(0, true);
    // A stored order that does not fit the columns (they were switched on or
    // off since) is not applied.
    QList<int> order = list.columns.order;
    QList<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // The order must be a permutation of 0..n-1. With four columns, [0,3,1,2] sorts to [0,1,2,3]
    // and fits. [0,1,1,3] fails at index 2, and a three-entry order fails on size.
    bool fits = sorted.size() == list.columns.columns.size();
    for (int i = 0; fits && i < sorted.size(); ++i)
        fits = sorted[i] == i;
    if (fits)
        for (int position = 0; position < order.size(); ++position)
            header->moveSection(header->visualIndex(order[position]), position);
}

void CategoryBrowser::storeColumnOrder(List& list)
{
    // Runs on every section move by the user. It records the logical column shown at each visual
    // position.
    QList<int> order;
    const QHeaderView* header = list.view->header();
    for (int position = 0; position < header->count(); ++position)
        order.append(header->logicalIndex(position));
    list.columns.order = order;
    // Only the column order is written here, and a failure to save is shown at once.
    IniFile ini(itemListPath_);
    writeColumnOrder(ini, list.kind, order);
    const WriteResult saved = ini.save();
    if (!saved)
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(itemListPath_, saved.error));
}

WriteResult CategoryBrowser::saveColumnWidths()
{
    // With no layout file there is nothing to write, and that counts as success.
    if (itemListPath_.isEmpty())
        return {true, {}};
    for (List* list : {&base_, &details_, &find_, &download_}) {
        QList<int> widths;
        // Widths are read by logical column, so they stay with their columns whatever the order
        // shown.
        for (int column = 0; column < list->columns.columns.size(); ++column)
            widths.append(list->view->header()->sectionSize(column));
        storeColumnWidths(listSettings_, list->kind, list->columns, widths);
    }
    IniFile ini(itemListPath_);
    writeItemListSettings(ini, listSettings_);
    const WriteResult saved = ini.save();
    // Unlike storeColumnOrder, the failure is returned with its message for the caller to show.
    if (!saved)
        return {false, QStringLiteral("一覧の列幅を保存できませんでした。\r\n%1\r\n%2").arg(itemListPath_, saved.error)};
    return saved;
}

QString CategoryBrowser::cellText(int row, int record, int item) const
{
    // Before buildListColumns has made texts_, every cell is empty.
    if (!texts_)
        return {};
    // Only item 20 gets a count: the row's entry in titleRows_.count when the row lies inside that
    // vector, else 0.
    const qint32 count = item == 20 && size_t(row) < titleRows_.count.size() ? titleRows_.count[size_t(row)] : 0;
    return texts_->text(store_.table(), record, item, count);
}

// ---- Sorting -------------------------------------------------------------

void CategoryBrowser::clickColumn(const QString& name, int column)
{
    if (List* list = listNamed(name))
        sortClicked(*list, column);
}

void CategoryBrowser::sortClicked(List& list, int column)
{
    const int item = list.model->itemOfColumn(column);
    // A column whose item is 0 does not sort.
    if (item == 0)
        return;
    // clickColumnSort derives the new state from the old one and the item. A negative state means
    // descending, as the indicator below shows.
    list.sortState = clickColumnSort(list.sortState, item);
    // The selected records are taken before the rows move and selected again after, so the
    // selection follows the records, not the row numbers.
    const std::vector<int> selected = selectedRecords(list);
    if (&list == &base_) {
        // The title rows keep their counts beside them.
        titleRows_.rows = base_.model->rows();
        sortTitleRows(store_.table(), titleRows_, list.sortState, listSettings_.baseSort);
        base_.model->setRows(titleRows_.rows);
    } else {
        std::vector<int> rows = list.model->rows();
        sortByColumnState(store_.table(), rows, list.sortState);
        list.model->setRows(std::move(rows));
    }
    list.view->header()->setSortIndicator(column, list.sortState < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    selectRecords(list, selected);
}

void CategoryBrowser::clearColumnSort(List& list)
{
    // Rows are not reordered here. Callers that need the initial keys sort again or refill the
    // list.
    list.sortState = 0;
    list.view->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

// Selects the rows of `records` again after the rows moved.
void CategoryBrowser::selectRecords(List& list, const std::vector<int>& records)
{
    // An empty list leaves the current selection as it is rather than clearing it.
    if (records.empty())
        return;
    // Duplicates collapse in the set. Every row showing a wanted record is selected across all its
    // columns, and ClearAndSelect drops the rest; with no match, the selection ends up empty.
    const QSet<int> wanted(records.begin(), records.end());
    QItemSelection selection;
    const std::vector<int>& rows = list.model->rows();
    for (size_t row = 0; row < rows.size(); ++row)
        if (wanted.contains(rows[row]))
            selection.select(list.model->index(int(row), 0), list.model->index(int(row), list.model->columnCount() - 1));
    list.view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// ---- Selection and the active list ---------------------------------------

std::vector<int> CategoryBrowser::selectedRecords(const List& list) const
{
    QModelIndexList rows = list.view->selectionModel()->selectedRows();
    // selectedRows comes in selection order. Sorting by row puts the records in the order shown,
    // so front() is the topmost selected row.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> records;
    for (const QModelIndex& index : rows)
        records.push_back(list.model->recordAt(index.row()));
    return records;
}

void CategoryBrowser::titleSelectionChanged()
{
    // Commands go off first, and come back only when titles are selected.
    disableListCommands();
    const std::vector<int> titles = selectedRecords(base_);
    if (titles.empty())
        return;
    enableListCommands(base_);
    // selectMode decides whether every selected title or only the topmost one fills the detail
    // list.
    fillDetailRows(listSettings_.selectMode ? titles : std::vector<int>{titles.front()});
    rememberedTitles_.clear();
    for (int record : titles)
        rememberedTitles_.append(QString::number(record));
}

void CategoryBrowser::fillDetailRows(const std::vector<int>& titleRecords)
{
    // Matched against the node's captions now, not the tree's match lists:
    // the entry form refills these rows after its saves and deletes, before
    // the tree is built again.
    const NodePath path = activeList_ == QLatin1String("ListViewFind") ? NodePath{} : selectedNodePath();
    std::vector<int> rows;
    for (int record : titleRecords) {
        const std::vector<int> volumes = volumesOfTitle(store_.table(), record, path, identity_);
        rows.insert(rows.end(), volumes.begin(), volumes.end());
    }
    // The last title given becomes the current volume.
    if (!titleRecords.empty())
        store_.setCurrentVolume(titleRecords.back());
    // The detail list's column sort is kept when it is refilled.
    sortListRows(store_.table(), rows, details_.sortState, listSettings_.detailsSort);
    details_.model->setRows(std::move(rows));
    showDetailTotals();
}

void CategoryBrowser::otherSelectionChanged(List& list)
{
    disableListCommands();
    const std::vector<int> records = selectedRecords(list);
    if (records.empty())
        return;
    enableListCommands(list);
    // The topmost selected record becomes the current volume.
    store_.setCurrentVolume(records.front());
}

void CategoryBrowser::makeActive(List& list)
{
    activeList_ = QLatin1String(listName(list.kind));
    actions_.mnuMainSelectAll->setEnabled(list.model->rowCount() > 0);
    const std::vector<int> records = selectedRecords(list);
    // The download list never changes the current volume.
    if (!records.empty() && list.kind != ListKind::Download)
        store_.setCurrentVolume(records.front());
    // The editing commands act on the active list: they follow its
    // selection, not the one of the list used before.
    setEditCommandsFor(records.empty() ? nullptr : &list);
}

void CategoryBrowser::setEditCommandsFor(const List* list)
{
    const bool any = list != nullptr;
    // The menu commands follow any list. The tool buttons are only on the title and detail lists,
    // so the find and download lists enable the menu commands alone.
    actions_.mnuMainRevision->setEnabled(any);
    actions_.mnuMainDelete->setEnabled(any);
    pages_->TBtnBaseRevision->setEnabled(list == &base_);
    pages_->TBtnBaseDelete->setEnabled(list == &base_);
    pages_->TBtnDetailsRevision->setEnabled(list == &details_);
    pages_->TBtnDetailsDelete->setEnabled(list == &details_);
}

void CategoryBrowser::disableListCommands()
{
    setEditCommandsFor(nullptr);
    actions_.mnuMainExport->setEnabled(false);
    pages_->TBtnKategorieExport->setEnabled(false);
    pages_->TBtnExport->setEnabled(false);
}

void CategoryBrowser::enableListCommands(const List& list)
{
    setEditCommandsFor(&list);
    // The category tab's export follows the title and detail lists, and the find tab's export
    // follows the find list. The menu command turns on only when the tab of that list is the one
    // shown.
    switch (list.kind) {
    case ListKind::Base:
    case ListKind::Details:
        pages_->TBtnKategorieExport->setEnabled(true);
        actions_.mnuMainExport->setEnabled(pages_->currentWidget() == pages_->TabSheetKategorie);
        break;
    case ListKind::Find:
        pages_->TBtnExport->setEnabled(true);
        actions_.mnuMainExport->setEnabled(pages_->currentWidget() == pages_->TabSheetFind);
        break;
    case ListKind::Download:
        break;
    }
}

const std::vector<int>* CategoryBrowser::exportRows() const
{
    // The pointer is to the model's own rows, good until they are replaced. The category tab
    // exports the detail rows, not the titles, and any other tab gives nullptr.
    if (pages_->currentWidget() == pages_->TabSheetKategorie)
        return &details_.model->rows();
    if (pages_->currentWidget() == pages_->TabSheetFind)
        return &find_.model->rows();
    return nullptr;
}

void CategoryBrowser::selectAll()
{
    // An ISBN text box with the keyboard takes select all before any list.
    for (QPlainTextEdit* memo : {pages_->txtISBNs, pages_->txtISBNLump})
        if (memo->hasFocus()) {
            memo->selectAll();
            return;
        }
    // The command may come from the menu bar or a list's popup: the list
    // counts as focused when it held the focus before they opened.
    List* active = listNamed(activeList_);
    // The list must be both the active one and the one last holding the focus, and it must have
    // rows.
    if (!active || active != focusedList_ || active->model->rowCount() == 0)
        return;
    active->view->selectAll();
}

void CategoryBrowser::showTitleList()
{
    pages_->setCurrentWidget(pages_->TabSheetKategorie);
    if (base_.model->rowCount() == 0)
        return;
    base_.view->setCurrentIndex(base_.model->index(0, 1));
    base_.view->setFocus();
    // Called here as well, since a view that already had the focus gets no FocusIn to make it
    // active.
    makeActive(base_);
}

void CategoryBrowser::showDetailsList()
{
    pages_->setCurrentWidget(pages_->TabSheetKategorie);
    if (details_.model->rowCount() == 0)
        return;
    details_.view->setCurrentIndex(details_.model->index(0, 1));
    details_.view->setFocus();
    makeActive(details_);
}

void CategoryBrowser::setRowColors(const RowColors& colors)
{
    for (List* list : {&base_, &details_, &find_, &download_}) {
        list->delegate->setColors(colors);
        // The viewports are repainted, so the new colors show without any change to the rows.
        list->view->viewport()->update();
    }
}

}  // namespace quillery::gui

// ---- The entry form's commands ---------------------------------------------

namespace quillery::gui {

const std::vector<int>& CategoryBrowser::detailRows() const
{
    return details_.model->rows();
}

void CategoryBrowser::fillDetailRowsForRecord(int record)
{
    // Cleared first, so a negative or out-of-range record leaves the detail list empty.
    details_.model->setRows({});
    if (record >= 0 && size_t(record) < store_.table().size())
        fillDetailRows({record});
}

void CategoryBrowser::detailRowsRewritten()
{
    // The rows stay the same while their contents changed, so a repaint and new totals are enough.
    details_.view->viewport()->update();
    showDetailTotals();
}

void CategoryBrowser::emptyLists(bool all)
{
    base_.model->setRows({});
    details_.model->setRows({});
    // Without all, only the title and detail lists are emptied. clearFindRows also drops the find
    // sort and the edit commands.
    if (all) {
        clearFindRows();
        download_.model->setRows({});
    }
}

bool CategoryBrowser::moveTitleSelection(int step)
{
    const QModelIndexList selected = base_.view->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return false;
    // Moves from the current row when it is selected, otherwise from the first entry of the
    // selection. For example, current row 3 selected and step -1 gives row 2.
    const int row = base_.view->currentIndex().isValid() && base_.view->selectionModel()->isRowSelected(
                                                                 base_.view->currentIndex().row(), {})
                        ? base_.view->currentIndex().row()
                        : selected.first().row();
    const int target = row + step;
    // A target outside the rows changes nothing and reports false.
    if (target < 0 || target >= base_.model->rowCount())
        return false;
    const QModelIndex index = base_.model->index(target, 0);
    // ClearAndSelect with Rows leaves exactly the target row selected and current. The selection
    // change then refills the detail rows.
    base_.view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    base_.view->scrollTo(index);
    return true;
}

std::vector<int> CategoryBrowser::selectedRecordsOf(const QString& listName) const
{
    const List* list = listNamed(listName);
    // An unknown list name gives no records.
    return list ? selectedRecords(*list) : std::vector<int>{};
}

void CategoryBrowser::clearTreeSelection()
{
    // The selected node is the view's current index: clearing only the
    // selection would leave it in force for the detail rows and the refresh.
    // The lists are the caller's: a volume of the result list stays shown
    // for the entry form.
    const QScopedValueRollback quiet(followingCurrentNode_, false);
    pages_->TreeViewKategorie->selectionModel()->clear();
}

bool CategoryBrowser::userCategoriesShown() const
{
    return pages_->comTree->currentData().toInt() == 101;
}

}  // namespace quillery::gui

namespace quillery::gui {

void CategoryBrowser::showDownloadRows(std::vector<int> rows)
{
    // The rows are shown in the order given, with no sort, and the list commands go off until a
    // row is selected.
    clearColumnSort(download_);
    download_.model->setRows(std::move(rows));
    disableListCommands();
}

}  // namespace quillery::gui
