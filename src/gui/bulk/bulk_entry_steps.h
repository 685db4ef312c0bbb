#pragma once
// The bulk lookup through the search priority list: the lookup thread in its
// bulk mode drives a hidden entry form. Each code's plug-in results fill the
// form's empty fields; a form with a title is then saved, which appends the
// volume to the collection the form works on (the result file beside the
// exchange file), and emptied for the next code. At the end the result file
// takes the exchange file's place.

#include "bulk/bulk_page_view.h"
#include "bulk/bulk_tally.h"
#include "entry/entry_host.h"
#include "plugins/entry_lookup_thread.h"

#include <QPointer>
#include <functional>

namespace quillery::gui {

class TfrmEntry;

// The main window as the hidden form sees it: the form works on the run's
// result file, which no list of the main window shows, so its saves leave
// the main lists, their thumbnails and the totals alone. Everything else is
// asked of the main window.
class HiddenFormHost : public EntryHost {
public:
    explicit HiddenFormHost(EntryHost& main) : main_(main) {}
    std::vector<int> detailRows() const override { return {}; }
    void fillDetailRowsFor(int) override {}
    void detailRowsRewritten() override {}
    void collectionChanged() override {}
    void emptyMainLists(bool) override {}
    bool moveTitleSelection(int) override { return false; }
    QString activeList() const override { return main_.activeList(); }
    bool userCategoriesShown() const override { return main_.userCategoriesShown(); }
    std::optional<QString> userCategoryPath(const QString& number) const override
    {
        return main_.userCategoryPath(number);
    }
    LookupRun lookupSetup() const override { return main_.lookupSetup(); }
    void openAcquisitionSettings(QWidget* parent) override { main_.openAcquisitionSettings(parent); }
    void lookLikeTitleList(QWidget* widget) const override { main_.lookLikeTitleList(widget); }

private:
    EntryHost& main_;
};

class BulkEntrySteps : public LookupSteps {
public:
    // Makes the hidden form on the collection, with `host` as its main window.
    using FormFactory = std::function<TfrmEntry*(EntryHost& host)>;
    BulkEntrySteps(FormFactory makeForm, EntryHost& mainHost, BulkPageView& view, UserMessages& messages,
                   QString exchangeFile);

    void begin() override;
    void showPlugin(const LookupPlugin& plugin, int position, int count) override;
    bool takeResults() override;
    bool nothingLeftToFill() override;
    void endCode(const QString& code, const QList<PluginAttempt>& attempts) override;
    void end() override;

    // Why the result file could not take the exchange file's place; empty
    // when it did.
    const QString& error() const { return error_; }
    // What became of each code; a code is found when its volume was saved.
    const BulkTally& tally() const { return tally_; }

private:
    FormFactory makeForm_;
    HiddenFormHost host_;
    BulkPageView& view_;
    UserMessages& messages_;
    QString exchangeFile_;
    QPointer<TfrmEntry> form_;
    QString error_;
    BulkTally tally_;
};

}  // namespace quillery::gui
