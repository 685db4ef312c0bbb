/*
 * Runs the two searches of the search page and shows their results: the page's signals come into
 * the run and clear methods, each search reads a search index built from the collection store's
 * table, and the records found go to the category browser's find list while the count and sum go
 * to a status panel. The index is built when first needed and rebuilt only when the store's
 * revision or table object changes. Every time the details page is shown, its choice lists and
 * date items are refilled from the current table and item names.
 */
#include "search/search_commands.h"

#include "app/main_pages.h"
#include "app/status_panels.h"
#include "browse/category_browser.h"
#include "search/detailed_search.h"
#include "search/search_form.h"
#include "search/search_page.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace quillery::gui {
namespace {

// Status panel indexes, one for each search, where its summary is shown.
constexpr int kDetailedSummaryPanel = 5;
constexpr int kCodeSummaryPanel = 4;

// Calls `shown` each time the watched page becomes visible.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QObject* parent, std::function<void()> shown) : QObject(parent), shown_(std::move(shown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown_();
        // Returns the base filter's answer, so the Show event still reaches the page after
        // `shown_` has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> shown_;
};

}  // namespace

SearchCommands::SearchCommands(MainPages* pages, CategoryBrowser* browser, StatusPanels* panels,
                               const CollectionStore& store, const ItemNames& names, QObject* parent)
    : QObject(parent), pages_(pages), browser_(browser), panels_(panels), store_(store), names_(names),
      page_(new SearchPage(pages->TabSheetDetailsFind, pages->TabSheetFindISBN, pages->txtISBNs, this))
{
    connect(page_, &SearchPage::detailedSearchRequested, this, &SearchCommands::runDetailedSearch);
    connect(page_, &SearchPage::codeSearchRequested, this, &SearchCommands::runCodeSearch);
    connect(page_, &SearchPage::detailsCleared, this, &SearchCommands::clearDetails);
    connect(page_, &SearchPage::codesCleared, this, &SearchCommands::clearCodes);
    // The watcher is owned by this object and filters the details page, so the choice lists are
    // refilled from the table each time that page comes into view, not only once.
    pages_->TabSheetDetailsFind->installEventFilter(new ShowWatcher(this, [this] { detailsPageShown(); }));
    // Sets the captions once at the start; later changes come through the public call.
    itemNamesChanged();
}

const SearchIndex& SearchCommands::index()
{
    // Nothing is prepared: the searches read the table as it is now.
    if (!index_ || indexRevision_ != store_.revision() || &index_->table() != &store_.table()) {
        // Built again when there is no index, when the store's revision has moved on, or when the
        // store now hands back a different table object.
        index_.emplace(store_.table());
        indexRevision_ = store_.revision();
    }
    return *index_;
}

void SearchCommands::detailsPageShown()
{
    page_->refreshLabels(names_);
    page_->fillChoiceLists(store_.table());
    page_->fillDateItems(names_);
}

void SearchCommands::itemNamesChanged()
{
    page_->refreshLabels(names_);
    pages_->findPages->setTabText(pages_->findPages->indexOf(pages_->TabSheetFindISBN),
                                  searchCaptions(names_).codes);
}

void SearchCommands::runDetailedSearch()
{
    // The search runs in this call, so the search buttons are disabled only while it runs and are
    // enabled again before the method returns.
    page_->setSearching(true);
    const SearchResult result = quillery::runDetailedSearch(index(), page_->criteria(), browser_->money());
    // The summary is built from the number of records found and their sum.
    panels_->setPanelText(kDetailedSummaryPanel, searchSummary(qsizetype(result.records.size()), result.sum,
                                                               names_, true));
    browser_->showSearchResult(result.records);
    page_->setSearching(false);
}

void SearchCommands::runCodeSearch()
{
    page_->setSearching(true);
    const SearchResult result = quillery::runCodeSearch(index(), page_->codeLines(), browser_->money());
    panels_->setPanelText(kCodeSummaryPanel, searchSummary(qsizetype(result.records.size()), result.sum, names_,
                                                           false));
    browser_->showSearchResult(result.records);
    page_->setSearching(false);
}

void SearchCommands::showCodeSearch(const QString& codes)
{
    page_->txtISBNs->setPlainText(codes);
    // The text is put in first, then the find page and its code sub-page are brought forward, so
    // the search reads the new lines.
    pages_->setCurrentWidget(pages_->TabSheetFind);
    pages_->findPages->setCurrentWidget(pages_->TabSheetFindISBN);
    browser_->setActiveList(QStringLiteral("ListViewFind"));
    runCodeSearch();
}

void SearchCommands::rerunVisibleSearch(bool reselect)
{
    // The selection is taken before the search because showing the new result replaces the rows of
    // the find list.
    const std::vector<int> selected = browser_->selectedRecordsOf(QStringLiteral("ListViewFind"));
    if (pages_->findPages->currentWidget() == pages_->TabSheetFindISBN)
        runCodeSearch();
    else
        runDetailedSearch();
    if (reselect)
        browser_->selectFindRecords(selected);
}

void SearchCommands::focusFirstField()
{
    if (pages_->findPages->currentWidget() == pages_->TabSheetFindISBN)
        page_->txtISBNs->setFocus(Qt::ShortcutFocusReason);
    else
        page_->txtTitle->setFocus(Qt::ShortcutFocusReason);
}

void SearchCommands::clearDetails()
{
    page_->clearDetails();
    browser_->clearFindRows();
    panels_->setPanelText(kDetailedSummaryPanel, QString());
}

void SearchCommands::clearCodes()
{
    page_->clearCodes();
    browser_->clearFindRows();
}

}  // namespace quillery::gui
