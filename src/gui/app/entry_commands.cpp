// The main window's commands that open the entry form or delete volumes,
// and what the form asks of the main window while it is open.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/entry_paths.h"
#include "app/status_panels.h"
#include "browse/category_browser.h"
#include "entry/entry_form.h"
#include "entry/kind_code_dialog.h"
#include "entry/entry_host.h"
#include "entry/entry_settings_dialog.h"
#include "scan/barcode_scanning.h"
#include "search/search_commands.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QTreeView>

namespace quillery::gui {
namespace {

// Wires the main window's commands for new entries, revisions and deletions, and keeps the one
// entry form the window may have open. Every command first closes any open form and stops if the
// form stays open. The commands then take their records from whichever list the browser reports as
// active, compared against the four list names declared here. MainEntryHost is the form's way back
// into the window: it forwards each request to the MainWindow, CategoryBrowser and StatusPanels it
// holds by reference. When the form closes, entryFormClosed refreshes the lists only if the form
// saved.
const QString kBase = QStringLiteral("ListViewBase");
const QString kDetails = QStringLiteral("ListViewDetails");
const QString kFind = QStringLiteral("ListViewFind");
const QString kDownload = QStringLiteral("ListViewDownload");

// Holds references, so the window, browser and panels must outlive it; it keeps no state of its
// own and each method delegates to one of the three.
class MainEntryHost : public EntryHost {
public:
    MainEntryHost(MainWindow& window, CategoryBrowser& browser, StatusPanels& panels)
        : window_(window), browser_(browser), panels_(panels)
    {
    }
    std::vector<int> detailRows() const override { return browser_.detailRows(); }
    void fillDetailRowsFor(int record) override { browser_.fillDetailRowsForRecord(record); }
    void detailRowsRewritten() override { browser_.detailRowsRewritten(); }
    void collectionChanged() override
    {
        // Restarts the browser's totals and blanks status panels 4 and 5, the same steps as
        // MainWindow::startTotals but in the other order.
        browser_.startTotals();
        panels_.setPanelText(4, QString());
        panels_.setPanelText(5, QString());
    }
    void emptyMainLists(bool all) override { browser_.emptyLists(all); }
    bool moveTitleSelection(int step) override { return browser_.moveTitleSelection(step); }
    QString activeList() const override { return browser_.activeList(); }
    bool userCategoriesShown() const override { return browser_.userCategoriesShown(); }
    std::optional<QString> userCategoryPath(const QString& number) const override
    {
        return browser_.userCategoryPath(number);
    }
    LookupRun lookupSetup() const override { return window_.entryLookupSetup(); }
    void openAcquisitionSettings(QWidget* parent) override { window_.openAcquisitionSettings(parent); }
    void scanBarcode(TfrmEntry& form) override { window_.scanning().scanIntoEntryForm(form); }
    // Copies only the title list's font and its Base and Text colours onto the widget, leaving its
    // other palette roles as they were; the widget must be non-null.
    void lookLikeTitleList(QWidget* widget) const override
    {
        const QWidget* titles = window_.pages()->ListViewBase;
        widget->setFont(titles->font());
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, titles->palette().color(QPalette::Base));
        palette.setColor(QPalette::Text, titles->palette().color(QPalette::Text));
        widget->setPalette(palette);
    }

private:
    MainWindow& window_;
    CategoryBrowser& browser_;
    StatusPanels& panels_;
};

}  // namespace

// Aggregate-initialises EntryPaths in member order from four data-folder files and the program
// settings file, then copies the code tables one by one.
EntryPaths entryPathsOf(const DataFolderPaths& folder, const ProgramPaths& program)
{
    EntryPaths paths{folder.settings, folder.itemNames, folder.itemListSettings, folder.itemDownload,
                     program.programSettings};
    // Exactly three code tables are copied, the same three the code-table dialog below is given.
    for (int i = 0; i < 3; ++i)
        paths.codeTables[i] = folder.codeTables[i];
    return paths;
}

void MainWindow::connectEntryCommands()
{
    // Must exist before any form opens, because openEntryForm passes *entryHost_ to every form it
    // creates.
    entryHost_ = std::make_unique<MainEntryHost>(*this, *browser_, *panels_);
    const MainActions& a = actions_;
    connect(a.mnuMainNew, &QAction::triggered, this, &MainWindow::mnuMainNewClick);
    connect(a.mnuMainRevision, &QAction::triggered, this, &MainWindow::mnuMainBaseRevisionClick);
    connect(a.mnuMainDelete, &QAction::triggered, this, &MainWindow::mnuMainDeleteClick);
    // The menu builder creates this command disabled; it is switched on here once its handler is
    // connected.
    a.mnuMainEntrySet->setEnabled(true);
    connect(a.mnuMainEntrySet, &QAction::triggered, this, [this] {
        // Paths are built when the command runs, so the dialog sees the data folder open at that
        // moment, not the one open at connect time.
        TfrmEntrySet dialog(entryPathsOf(folderPaths_, paths_), store_.table(), messages_, this);
        dialog.exec();
    });
    connect(a.mnuMainCodeSet, &QAction::triggered, this, [this] {
        const DataFolderPaths& f = folderPaths_;
        // Likewise reads the current folder's three code tables each time the command runs.
        TfrmKindCodeRevision dialog({f.codeTables[0], f.codeTables[1], f.codeTables[2]}, itemNames_, messages_, this);
        dialog.exec();
    });

    // The list tool buttons; the browser enables each with its list's
    // selection.
    connect(pages_->TBtnBaseRevision, &QAction::triggered, this, &MainWindow::mnuMainBaseRevisionClick);
    // Both revise buttons lead to the same handler, which decides from the active list what the
    // form edits. The two delete buttons differ: the title button removes every volume of the
    // selected titles.
    connect(pages_->TBtnDetailsRevision, &QAction::triggered, this, &MainWindow::mnuMainBaseRevisionClick);
    connect(pages_->TBtnBaseDelete, &QAction::triggered, this, &MainWindow::mnuMainBaseDeleteClick);
    connect(pages_->TBtnDetailsDelete, &QAction::triggered, this, &MainWindow::mnuMainDeleteClick);

    // withNew adds the new-entry item; titles marks the title list, whose new entry starts in the
    // selected user category and whose delete removes whole titles.
    auto popup = [this](QTreeView* view, bool withNew, bool titles) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, withNew, titles](const QPoint& at) {
            QMenu menu(view);
            // Taken once when the menu opens; it enables every selection item below.
            const bool selected = view->selectionModel()->hasSelection();
            if (withNew)
                menu.addAction(QStringLiteral("新規登録"), this,
                               titles ? &MainWindow::PopupMainNewClick : &MainWindow::mnuMainNewClick);
            if (view == pages_->ListViewDownload) {
                // The found volumes are reviewed while the menus are off for
                // the bulk registration: the list selects its rows itself.
                menu.addAction(QStringLiteral("再ISBN検索"), this, &MainWindow::BtnDLReISBNSearchClick)
                    ->setEnabled(selected);
                // Enabled only while the list has at least one row.
                menu.addAction(QStringLiteral("すべて選択(&A)"), view, &QAbstractItemView::selectAll)
                    ->setEnabled(view->model()->rowCount() > 0);
            } else {
                // The menu's own command: it selects every row of this list,
                // which the press that opened the popup made the active one.
                menu.addAction(actions_.mnuMainSelectAll);
            }
            menu.addSeparator();
            menu.addAction(QStringLiteral("修正"), this, &MainWindow::mnuMainBaseRevisionClick)->setEnabled(selected);
            menu.addAction(titles ? QStringLiteral("項目一括修正") : QStringLiteral("一括修正"), this,
                           &MainWindow::mnuMainBaseAllRevisionClick)
                ->setEnabled(selected);
            // On the title list, delete expands each selected title into its volumes. Elsewhere it
            // removes just the selected rows.
            menu.addAction(QStringLiteral("削除"), this,
                           titles ? &MainWindow::mnuMainBaseDeleteClick : &MainWindow::mnuMainDeleteClick)
                ->setEnabled(selected);
            // The shop link of the volume the list's selection made current.
            if (view == pages_->ListViewDetails || view == pages_->ListViewFind) {
                menu.addSeparator();
                menu.addAction(QStringLiteral("リンク先表示"), this, &MainWindow::PmnuDetailsLinkClick)
                    ->setEnabled(selected);
            }
            // exec blocks until the menu closes; the menu lives on the stack, so the actions it
            // created are destroyed with it.
            menu.exec(view->viewport()->mapToGlobal(at));
        });
        // Enter and a double click open the form; Delete deletes.
        connect(view, &QAbstractItemView::activated, this, &MainWindow::mnuMainBaseRevisionClick);
        // A widget shortcut fires only while this view has focus, so each of the four views gets
        // its own, owned by the view.
        auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), view, nullptr, nullptr, Qt::WidgetShortcut);
        connect(del, &QShortcut::activated, this, [this, view, titles] {
            // With no selection the key does nothing. mnuMainDeleteClick would otherwise ask for
            // confirmation before finding nothing to delete.
            if (!view->selectionModel()->hasSelection())
                return;
            titles ? mnuMainBaseDeleteClick() : mnuMainDeleteClick();
        });
    };
    // A new entry asked for from the category browser starts the same way as the title list's
    // popup item.
    connect(browser_, &CategoryBrowser::newEntryInFolderRequested, this, &MainWindow::PopupMainNewClick);
    // Only the title and detail lists offer a new entry, and only the title list uses the title
    // variants.
    popup(pages_->ListViewBase, true, true);
    popup(pages_->ListViewDetails, true, false);
    popup(pages_->ListViewFind, false, false);
    popup(pages_->ListViewDownload, false, false);
}

TfrmEntry* MainWindow::entryForm() const
{
    return entryForm_.data();
}

bool MainWindow::closeEntryForm()
{
    // Returns true when no form exists or the close went through.
    if (!entryForm_)
        return true;
    entryForm_->close();
    // isNull covers a form destroyed while closing; a form that is still visible means the close
    // was refused, and every caller then stops.
    return entryForm_.isNull() || !entryForm_->isVisible();
}

void MainWindow::openEntryForm()
{
    // A fresh form, parented to the window, is made on every open. Callers close the previous one
    // first, since entryForm_ tracks only the newest.
    entryForm_ = new TfrmEntry(store_, messages_, *entryHost_, entryPathsOf(folderPaths_, paths_), this);
    connect(entryForm_, &TfrmEntry::formClosed, this, [this](bool saved) {
        // Stored before entryFormClosed runs, which reads it to decide whether to refresh.
        entrySaved_ = saved;
        entryFormClosed();
    });
    entryForm_->show();
    // The form takes the keyboard at once: the cursor waits in its field.
    entryForm_->raise();
    entryForm_->activateWindow();
}

void MainWindow::mnuMainNewClick()
{
    // No current volume, so the form opens blank. The empty active list name makes entryFormClosed
    // take the MainShowRefresh path.
    store_.setCurrentVolume(-1);
    browser_->setActiveList(QString());
    entrySaved_ = false;
    pages_->setCurrentWidget(pages_->TabSheetKategorie);
    browser_->clearTreeSelection();
    // The resets above have already run; if the open form refuses to close, they stay in effect
    // and no new form opens.
    if (!closeEntryForm())
        return;
    openEntryForm();
}

void MainWindow::PopupMainNewClick()
{
    // Read first, because mnuMainNewClick clears the tree selection.
    const QString folder = browser_->selectedUserCategory();
    mnuMainNewClick();
    // Null when the previous form refused to close.
    if (entryForm_)
        entryForm_->startInUserCategory(folder);
}

void MainWindow::mnuMainBaseRevisionClick()
{
    const QString active = browser_->activeList();
    // Only the four list names count as lists. For example, an empty active name after a new entry
    // gives isList false, so this selection check is skipped.
    const bool isList = active == kBase || active == kDetails || active == kFind || active == kDownload;
    if (isList && browser_->selectedRecordsOf(active).empty())
        return;
    if (!closeEntryForm())
        return;
    // With two or more titles selected, the detail list's rows are refilled for the current
    // volume's record. The find and download lists always refill them.
    const bool manyTitles = browser_->selectedRecordsOf(kBase).size() >= 2;
    if ((active == kDetails && manyTitles) || active == kFind || active == kDownload)
        browser_->fillDetailRowsForRecord(store_.currentVolume());
    if (active == kDownload)
        browser_->clearTreeSelection();
    entrySaved_ = false;
    // No current volume means nothing to revise: no form opens and entrySaved_ stays false.
    if (store_.currentVolume() < 0)
        return;
    openEntryForm();
}

void MainWindow::entryFormClosed()
{
    const QString active = browser_->activeList();
    const bool manyTitles = browser_->selectedRecordsOf(kBase).size() >= 2;
    // Refreshes only if the form saved, or if the detail list showed volumes of several titles.
    // For example, one selected title and no save returns at once.
    if (!((active == kDetails && manyTitles) || entrySaved_))
        return;
    // The bulk-registration list shows the exchange file whole.
    if (active == kDownload)
        showDownloadRows();
    else
        browser_->MainShowRefresh();
    // Re-runs the visible search with true; a deletion re-runs it with false.
    if (active == kFind)
        search_->rerunVisibleSearch(true);
}

void MainWindow::mnuMainBaseDeleteClick()
{
    const std::vector<int> titles = browser_->selectedRecordsOf(kBase);
    if (titles.empty())
        return;
    // The prompt comes before closing the form, so cancelling leaves an open form untouched.
    if (!messages_.confirm(QStringLiteral("削除します。よろしいですか。"), MessageButtons::OkCancel))
        return;
    if (!closeEntryForm())
        return;
    QList<int> volumes;
    // Each title becomes the current volume in turn so the browser fills its detail rows. All of
    // them are gathered: titles 3 and 7 with two volumes each give four numbers.
    for (int title : titles) {
        store_.setCurrentVolume(title);
        browser_->fillDetailRowsForRecord(title);
        for (int v : browser_->detailRows())
            volumes.append(v);
    }
    // The lists are emptied before the store deletes. If the deletion fails they stay empty and
    // nothing is refreshed.
    browser_->emptyLists(false);
    if (!store_.DeleteRecords(volumes))
        return;
    // Goes through the host so the totals restart the same way an open form triggers them.
    entryHost_->collectionChanged();
    browser_->emptyLists(true);
    browser_->MainShowRefresh();
}

void MainWindow::mnuMainDeleteClick()
{
    const QString active = browser_->activeList();
    // On the title list this command only reports failure; whole titles are deleted through
    // mnuMainBaseDeleteClick.
    if (active == kBase) {
        messages_.error(QStringLiteral("削除に失敗しました。"));
        return;
    }
    if (!messages_.confirm(QStringLiteral("削除します。よろしいですか。"), MessageButtons::OkCancel))
        return;
    if (!closeEntryForm())
        return;
    // With no active list there is nothing to delete, though the prompt and the form close have
    // already happened.
    if (active.isEmpty())
        return;
    const std::vector<int> records = browser_->selectedRecordsOf(active);
    if (records.empty())
        return;
    // The std::vector is copied into the QList the store takes; a failed deletion leaves every
    // list as it is.
    if (!store_.DeleteRecords(QList<int>(records.begin(), records.end())))
        return;
    entryHost_->collectionChanged();
    // The find rows hold record numbers that the deletion moved.
    browser_->emptyLists(false);
    browser_->clearFindRows();
    if (active == kDownload)
        showDownloadRows();
    else
        browser_->MainShowRefresh();
    if (active == kFind)
        search_->rerunVisibleSearch(false);
}

}  // namespace quillery::gui
