#pragma once
// What the entry form needs of the main window: the detail rows that list
// the current title's volumes, the refreshes after a change, and the title
// selection for the title move.

#include "plugins/entry_lookup_thread.h"

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace quillery::gui {

class TfrmEntry;

class EntryHost {
public:
    virtual ~EntryHost() = default;
    // The record numbers of the detail rows: the volumes of the current title.
    virtual std::vector<int> detailRows() const = 0;
    // Empties the detail rows and fills them anew for the title of `record`,
    // with the detail totals.
    virtual void fillDetailRowsFor(int record) = 0;
    // A save rewrote volumes of the detail rows in place (the rows keep their
    // record numbers): redraw them and update the detail totals.
    virtual void detailRowsRewritten() = 0;
    // After a save or delete: restart the collection totals, clear the fifth
    // and sixth status panels.
    virtual void collectionChanged() = 0;
    // Empties the title and detail lists (and with `all` the search and bulk
    // registration lists too).
    virtual void emptyMainLists(bool all) = 0;
    // Moves the title list's selection one row up (-1) or down (+1); false
    // when there is no selected row or no row there.
    virtual bool moveTitleSelection(int step) = 0;
    virtual QString activeList() const = 0;
    // The tree shows the user categories.
    virtual bool userCategoriesShown() const = 0;
    // "[Quillery]-[...]-[folder]" for the first folder numbered `number`;
    // none when no folder has it.
    virtual std::optional<QString> userCategoryPath(const QString& number) const = 0;

    // The lookup as the last load set it up: its plug-ins in order, whether
    // the shop end message applies, and what every plug-in call is handed.
    // Without a host that loads plug-ins there are none.
    virtual LookupRun lookupSetup() const { return {}; }
    // The acquisition settings dialog, modal over `parent`.
    virtual void openAcquisitionSettings(QWidget* /*parent*/) {}
    // The scan window, whose first code goes into the form's code field.
    virtual void scanBarcode(TfrmEntry& /*form*/) {}
    // Gives `widget` the font and colours of the main window's title list.
    virtual void lookLikeTitleList(QWidget* /*widget*/) const {}
};

}  // namespace quillery::gui
