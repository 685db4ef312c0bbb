// The main window's commands that change many volumes at once: the bulk
// revision, the data sort and the undo of the last bulk change.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "entry/data_sort_dialog.h"
#include "entry/entry_settings_page.h"
#include "entry/item_revision_dialog.h"

#include <QAction>
#include <QToolBar>

namespace quillery::gui {
namespace {

const QString kBase = QStringLiteral("ListViewBase");
const QString kDetails = QStringLiteral("ListViewDetails");

class MainRevisionHost : public ItemRevisionHost {
public:
    MainRevisionHost(CategoryBrowser& browser, CollectionStore& store, std::function<void()> snapshot)
        : browser_(browser), store_(store), snapshot_(std::move(snapshot)) {}

    QString activeList() const override { return browser_.activeList(); }
    bool hasSelectedRow(const QString& list) const override { return !browser_.selectedRecordsOf(list).empty(); }
    void takeUndoSnapshot() override { snapshot_(); }

    QList<int> gatherRecords() override
    {
        const QString active = browser_.activeList();
        QList<int> records;
        if (active != kBase) {
            for (int r : browser_.selectedRecordsOf(active.isEmpty() ? kBase : active))
                records.append(r);
            return records;
        }
        // Every volume of each selected title, as its detail rows list them.
        for (int title : browser_.selectedRecordsOf(kBase)) {
            store_.setCurrentVolume(title);
            browser_.fillDetailRowsForRecord(title);
            for (int v : browser_.detailRows())
                records.append(v);
        }
        // The processed titles leave the list; the refresh at the close
        // rebuilds it and selects them again.
        browser_.emptyLists(false);
        return records;
    }

private:
    CategoryBrowser& browser_;
    CollectionStore& store_;
    std::function<void()> snapshot_;
};

QToolBar* toolBarHolding(QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (auto* bar = qobject_cast<QToolBar*>(o))
            return bar;
    return nullptr;
}

}  // namespace

void MainWindow::connectReviseCommands()
{
    const MainActions& a = actions_;
    a.mnuMainItemRevision->setEnabled(a.mnuMainRevision->isEnabled());
    connect(a.mnuMainRevision, &QAction::enabledChanged, a.mnuMainItemRevision, &QAction::setEnabled);
    connect(a.mnuMainItemRevision, &QAction::triggered, this, &MainWindow::mnuMainBaseAllRevisionClick);
    connect(a.mnuMainDataSort, &QAction::triggered, this, &MainWindow::mnuMainDataSortClick);
    connect(a.mnuMainUndo, &QAction::triggered, this, &MainWindow::mnuMainUndoClick);
    // Drops onto the tree and the title list change many volumes at once.
    browser_->setUndoSnapshot([this] { takeUndoSnapshot(); });

    // The bulk revision from the title and detail lists' tool bars.
    auto tool = [&](const QString& name, const QString& caption, QAction* before) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setEnabled(a.mnuMainItemRevision->isEnabled());
        connect(a.mnuMainItemRevision, &QAction::enabledChanged, action, &QAction::setEnabled);
        connect(action, &QAction::triggered, this, &MainWindow::mnuMainBaseAllRevisionClick);
        if (QToolBar* bar = toolBarHolding(before))
            bar->insertAction(before, action);
    };
    tool(QStringLiteral("TBtnBaseAllRevision"), QStringLiteral("データ項目一括修正"), pages_->TBtnBaseGroupe);
    tool(QStringLiteral("TBtnDetailsAllRevision"), QStringLiteral("詳細項目一括修正"), pages_->TBtnDetailsList);
}

void MainWindow::takeUndoSnapshot()
{
    if (TakeUndoSnapshot(store_, folderPaths_.undoSnapshot, undoState_, messages_))
        actions_.mnuMainUndo->setEnabled(true);
}

void MainWindow::showUndoCommandForCollection()
{
    actions_.mnuMainUndo->setEnabled(undoState_.offeredFor(store_));
}

void MainWindow::mnuMainBaseAllRevisionClick()
{
    // An open entry form would save its own copy of a volume over the
    // revised one.
    if (!closeEntryForm())
        return;
    MainRevisionHost host(*browser_, store_, [this] { takeUndoSnapshot(); });
    ItemRevisionDialog dialog(store_, itemNames_, host, messages_, this);
    dialog.setReferenceSettings(paths_.programSettings,
                                readEntrySettingsPage(IniFile(folderPaths_.settings)).referenceSort);
    dialog.exec();
    // The title selection was remembered as it was made; the refresh selects
    // it again when the title or detail list is active.
    if (dialog.saved()) {
        browser_->startTotals();
        browser_->MainShowRefresh();
    }
}

void MainWindow::mnuMainDataSortClick()
{
    // Every record number changes: nothing may keep one across the sort.
    if (!closeEntryForm())
        return;
    DataSortDialog dialog(store_, itemNames_, folderPaths_.settings, messages_, this);
    dialog.exec();
    if (!dialog.saved())
        return;
    browser_->emptyLists(true);
    clearFindList();
    browser_->startTotals();
    browser_->MainShowRefresh();
}

void MainWindow::mnuMainUndoClick()
{
    if (!closeEntryForm())
        return;
    UndoLastChange(store_, folderPaths_.undoSnapshot, undoState_, messages_, *this);
    showUndoCommandForCollection();
    browser_->startTotals();
}

}  // namespace quillery::gui
