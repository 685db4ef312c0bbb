#pragma once
// The entry form's side of a lookup: it starts TDLISBNEntry in entry mode
// and answers its steps on the form's thread. A new volume takes each
// plug-in's first record into its empty fields at once; an existing volume
// collects them in the candidate dialog, shown when the run ends. A code
// that gave no record is reported when the run ends: not found, not valid,
// or the service that failed and why.

#include "collection/record.h"
#include "plugins/entry_lookup_thread.h"

#include <QObject>
#include <QPointer>

namespace quillery::gui {

class TfrmDownloadShow;
class TfrmEntry;

class EntryLookup : public QObject, public LookupSteps {
    Q_OBJECT
public:
    EntryLookup(TfrmEntry& form, UserMessages& messages);
    // A form that goes while the thread runs stops it before its next
    // plug-in; the thread then finds no form and ends.
    ~EntryLookup() override;

    // Starts a run over `run.codes`; `newVolume` chooses how results merge.
    void start(LookupRun run, bool newVolume);
    bool running() const { return thread_ != nullptr; }
    // The candidate dialog of the run, while it lives.
    TfrmDownloadShow* candidates() const { return dialog_; }
    // The records the last plug-in found.
    const RecordTable& found() const { return found_; }

    // LookupSteps
    void begin() override;
    void beginCode(const QString& code) override;
    void showPlugin(const LookupPlugin& plugin, int position, int count) override;
    bool takeResults() override;
    bool nothingLeftToFill() override;
    void endCode(const QString& code, const QList<PluginAttempt>& attempts) override;
    void end() override;

Q_SIGNALS:
    // The thread ended; the form is usable again.
    void finished();

private:
    void tellUntold();

    TfrmEntry& form_;
    UserMessages& messages_;
    bool newVolume_ = true;
    QString exchangeFile_;
    RecordTable found_;
    QPointer<TfrmDownloadShow> dialog_;
    QPointer<TDLISBNEntry> thread_;
    // What the user is told once the run is over: each code that gave no
    // record, with the service that failed and why, or the services asked.
    bool codeFound_ = false;
    QStringList untold_;
    bool failed_ = false;
};

}  // namespace quillery::gui
