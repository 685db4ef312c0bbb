/*
 * Answers a lookup thread's steps for the entry form and gathers what the user is told once the
 * run ends. start hands the run to a TDLISBNEntry, which calls back through the LookupSteps
 * methods here. takeResults reads each plug-in's records from the exchange file and sends the
 * first one either to the form (new volume) or to the candidate dialog made in begin (existing
 * volume). endCode adds a verdict text per code to untold_, and tellUntold shows them all when the
 * thread's finished signal arrives. thread_ is a QPointer cleared on finish, and running() reads
 * it.
 */
#include "entry/entry_lookup.h"

#include "app/stop_flag.h"
#include "collection/collection_store.h"
#include "entry/download_show_dialog.h"
#include "entry/entry_form.h"
#include "entry/lookup_candidates.h"

namespace quillery::gui {

// Parented to the form, so the form's deletion deletes this object, and the destructor then raises
// the stop flag.
EntryLookup::EntryLookup(TfrmEntry& form, UserMessages& messages) : QObject(&form), form_(form), messages_(messages) {}

EntryLookup::~EntryLookup()
{
    // Only a live run raises the process-wide stop flag.
    if (thread_)
        processStopFlag().set();
}

void EntryLookup::start(LookupRun run, bool newVolume)
{
    newVolume_ = newVolume;
    // takeResults reads every plug-in's records from this file.
    exchangeFile_ = run.context.exchangeFile;
    // The form's runs always use entry mode, whatever the caller set.
    run.mode = LookupMode::Entry;
    // Not a child of the form: a form closed by a reload while a plug-in
    // runs must not take a running thread with it. The thread deletes
    // itself once it has finished.
    auto* thread = new TDLISBNEntry(std::move(run), *this, this, messages_);
    thread_ = thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Clearing thread_ before emitting makes running() false for every receiver of finished.
    connect(thread, &QThread::finished, this, [this] {
        thread_ = nullptr;
        Q_EMIT finished();
        // The report comes after finished, once the form is usable again.
        tellUntold();
    });
    thread->start();
}

void EntryLookup::tellUntold()
{
    if (untold_.isEmpty())
        return;
    // Codes are separated by a blank line: two texts A and B give "A\r\n\r\nB".
    const QString text = untold_.join(QStringLiteral("\r\n\r\n"));
    // Copied and reset before the message is shown, so the next run starts with nothing untold.
    const bool failed = failed_;
    untold_.clear();
    failed_ = false;
    // One failed code makes the whole report a warning.
    if (failed)
        messages_.warning(text);
    else
        messages_.information(text);
}

void EntryLookup::begin()
{
    if (!newVolume_) {
        // Each run of an existing volume gets a fresh dialog; the QPointer is null if the old one
        // is already gone.
        delete dialog_;
        dialog_ = form_.newCandidateDialog();
    }
    form_.showLookupPanel(true);
}

void EntryLookup::beginCode(const QString&)
{
    // Reset per code, so endCode judges only this code's results.
    codeFound_ = false;
}

void EntryLookup::showPlugin(const LookupPlugin& plugin, int position, int count)
{
    form_.showLookupPlugin(plugin.showName);
    // position is zero-based: the first of three plug-ins shows 1 of 3.
    form_.EntryWaitBarEntryView(position + 1, count);
}

bool EntryLookup::takeResults()
{
    // A read failure is passed to the thread as false.
    if (!LoadExchangeRecords(exchangeFile_, found_, messages_))
        return false;
    // No records is still a success; codeFound_ keeps its value.
    if (found_.empty())
        return true;
    codeFound_ = true;
    // Only the first record is used.
    if (newVolume_)
        form_.ItemDLShow(found_.front());
    else if (dialog_)
        dialog_->ListViewDownloadShow(found_.front());
    return true;
}

bool EntryLookup::nothingLeftToFill()
{
    if (newVolume_)
        return form_.fetchableFieldsFilled();
    // False once the user has closed the candidate dialog.
    return dialog_ && tickedRowsFilled(dialog_->rows());
}

void EntryLookup::endCode(const QString& code, const QList<PluginAttempt>& attempts)
{
    // Applied before the verdict, even when nothing is reported.
    form_.applyTwoRowBarcode(code);
    const CodeVerdict verdict = judgeCode(codeFound_, attempts);
    const QString told = lookupVerdictText(code, verdict, attempts);
    if (told.isEmpty())
        return;
    untold_.append(told);
    // Once any code failed, the flag stays set until tellUntold resets it.
    failed_ = failed_ || verdict.outcome == CodeOutcome::Failed;
}

void EntryLookup::end()
{
    // Only an existing volume's run has a dialog, since only begin creates one.
    if (dialog_)
        dialog_->show();
    form_.showLookupPanel(false);
}

}  // namespace quillery::gui
