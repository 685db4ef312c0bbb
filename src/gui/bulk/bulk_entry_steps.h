#pragma once
// The bulk lookup through the search priority list: the lookup thread in its
// bulk mode drives a hidden entry form. Each code's plug-in results fill the
// form's empty fields; a form with a title is then saved, which appends the
// volume to the collection the form works on (the result file beside the
// exchange file), and emptied for the next code. At the end the result file
// takes the exchange file's place.

#include "bulk/bulk_page_view.h"
#include "plugins/entry_lookup_thread.h"

#include <QPointer>
#include <functional>

namespace quillery::gui {

class TfrmEntry;

class BulkEntrySteps : public LookupSteps {
public:
    using FormFactory = std::function<TfrmEntry*()>;
    BulkEntrySteps(FormFactory makeForm, BulkPageView& view, UserMessages& messages, QString exchangeFile);

    void begin() override;
    void showPlugin(const LookupPlugin& plugin, int position, int count) override;
    bool takeResults() override;
    void endCode(const QString& code) override;
    void end() override;

    // Why the result file could not take the exchange file's place; empty
    // when it did.
    const QString& error() const { return error_; }

private:
    FormFactory makeForm_;
    BulkPageView& view_;
    UserMessages& messages_;
    QString exchangeFile_;
    QPointer<TfrmEntry> form_;
    QString error_;
};

}  // namespace quillery::gui
