#pragma once
// The search page at work: runs the detailed search and the code search over
// the collection, fills the find list with what they found, shows the
// summary in the status bar, and clears the page. The main window calls it
// after deletions and saves from the find list, for the "/f" switch and for
// the bulk registration's last step.

#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "search/search_index.h"

#include <QObject>
#include <optional>

namespace quillery::gui {

class CategoryBrowser;
class MainPages;
class SearchPage;
class StatusPanels;

class SearchCommands : public QObject {
    Q_OBJECT
public:
    SearchCommands(MainPages* pages, CategoryBrowser* browser, StatusPanels* panels, const CollectionStore& store,
                   const ItemNames& names, QObject* parent = nullptr);

    SearchPage* page() const { return page_; }

    void runDetailedSearch();
    void runCodeSearch();
    // Puts `codes` (one a line) into the code list, shows the code page and
    // runs the code search; the find list becomes the active list.
    void showCodeSearch(const QString& codes);
    // After volumes were deleted or saved from the find list: the search of
    // the sub-page that is shown runs again. After a save the rows selected
    // before are selected again (a save keeps the record numbers; a deletion
    // does not).
    void rerunVisibleSearch(bool reselect);
    void clearDetails();
    void clearCodes();
    // The cursor into the first box of the sub-page shown, so that a search
    // opened from the keyboard can be typed at once.
    void focusFirstField();
    // The item names changed or were loaded: the captions follow them.
    void itemNamesChanged();

private:
    void detailsPageShown();
    const SearchIndex& index();

    MainPages* pages_;
    CategoryBrowser* browser_;
    StatusPanels* panels_;
    const CollectionStore& store_;
    const ItemNames& names_;
    SearchPage* page_;
    std::optional<SearchIndex> index_;
    quint64 indexRevision_ = 0;
};

}  // namespace quillery::gui
