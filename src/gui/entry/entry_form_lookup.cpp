// The entry form's online lookup: starting it from the search button or
// Enter in the code field, and what the lookup thread's steps do to the
// form while it runs.

#include "app/stop_flag.h"
#include "entry/download_show_dialog.h"
#include "entry/duplicate_code.h"
#include "entry/entry_form.h"
#include "entry/entry_host.h"
#include "entry/entry_lookup.h"
#include "entry/product_codes.h"
#include "common/elided_label.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace quillery::gui {

void TfrmEntry::connectLookup()
{
    lookup_ = new EntryLookup(*this, messages_);
    // Only this finished signal unlocks the form, so the stop button below just raises the process
    // stop flag and leaves unlocking to it.
    connect(lookup_, &EntryLookup::finished, this, [this] { setLookupRunning(false); });
    connect(BtnBaseNetSearch, &QToolButton::clicked, this, &TfrmEntry::BtnBaseNetSearchClick);
    connect(btnEntryStop, &QToolButton::clicked, this, [] { processStopFlag().set(); });
    connect(btnISBNSet, &QToolButton::clicked, this, [this] { host_.openAcquisitionSettings(this); });
    connect(btnScan, &QToolButton::clicked, this, [this] { host_.scanBarcode(*this); });
}

void TfrmEntry::BtnBaseNetSearchClick()
{
    // A second click, or Enter, while a lookup runs is ignored.
    if (lookup_->running())
        return;
    const QString typed = fieldText(Item::ISBN);
    // Hyphens are stripped before ISBNCD checks the code; an empty result counts as a wrong code
    // and ends with a warning.
    const QString code = ISBNCD(QString(typed).remove(u'-'));
    const QString codeName = names_.itemCaption(Item::ISBN);
    if (code.isEmpty()) {
        messages_.warning(codeName + QStringLiteral("が間違っています。"));
        return;
    }
    // No shown record means a new volume. Only then, and only while the form is visible, is a
    // duplicate code asked about, and No cancels the lookup.
    const bool newVolume = shownRecord() < 0;
    if (newVolume && isVisible() && hasVolumeWithCode(store_.table(), code)
        && !messages_.confirm(codeName + QStringLiteral("が重複しているデータがあります。検索を続けますか。"),
                              MessageButtons::YesNo))
        return;
    LookupRun run = host_.lookupSetup();
    // The code list comes from the typed text, hyphens and all, not from the checked code.
    run.codes = lookupCodeList(typed);
    setLookupRunning(true);
    lookup_->start(std::move(run), newVolume);
}

void TfrmEntry::setLookupRunning(bool running)
{
    PageControl->setEnabled(!running);
    ListVolume->setEnabled(!running);
    lblVolume->setEnabled(!running);
    // The bottom panel's controls; the end gives back only what the start
    // took away.
    if (running) {
        lockedByLookup_.clear();
        // Only the direct children of pnlBottom that are enabled now are locked and remembered, so
        // btnEntrySet, off from the start, stays off afterwards.
        for (QWidget* w : findChild<QWidget*>(QStringLiteral("pnlBottom"))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isEnabled()) {
                lockedByLookup_.append(w);
                w->setEnabled(false);
            }
    } else {
        // QPointer skips any control deleted while the lookup ran.
        for (const QPointer<QWidget>& w : std::as_const(lockedByLookup_))
            if (w)
                w->setEnabled(true);
        lockedByLookup_.clear();
    }
    if (!running)
        control(Item::ISBN)->setFocus();
}

TfrmDownloadShow* TfrmEntry::newCandidateDialog()
{
    auto* dialog = new TfrmDownloadShow(*this, candidateRowCaptions(names_),
                                        readDownloadPermissions(IniFile(paths_.itemDownload)));
    host_.lookLikeTitleList(dialog->ListViewDownload);
    host_.lookLikeTitleList(dialog->Memo);
    return dialog;
}

void TfrmEntry::showLookupPanel(bool shown)
{
    bottom_->setCurrentWidget(shown ? pnlISBNSearchMessage : findChild<QWidget*>(QStringLiteral("pnlBottom")));
    if (shown)
        btnEntryStop->setFocus();
}

void TfrmEntry::showLookupPlugin(const QString& showName)
{
    pnlMessageDLL->setText(QStringLiteral("【") + showName + QStringLiteral("】 にて検索"));
}

void TfrmEntry::applyTwoRowBarcode(const QString& code)
{
    const std::optional<TwoRowBarcode> two = splitTwoRowBarcode(code);
    if (!two)
        return;
    // The classification and price fill only empty fields, while the ISBN part always replaces the
    // typed code. A code that does not split leaves the form as it is.
    if (fieldText(Item::KindCD).isEmpty())
        setFieldText(Item::KindCD, two->classification);
    if (fieldText(Item::Price).isEmpty())
        setFieldText(Item::Price, two->price);
    setFieldText(Item::ISBN, two->isbn);
}

void TfrmEntry::mergeLookupCandidates(const CandidateRows& rows, bool overwrite)
{
    // Candidates merge into a copy of the form's fields, and the copy is then shown whole.
    VolumeFields form = formFields();
    mergeCandidates(form, rows, overwrite);
    showFields(form);
    // Both header bars get " title / volume / author1" from the merged fields, and the names under
    // the code box follow the merged code.
    const QString panel = QStringLiteral(" ") + fieldText(Item::Title) + QStringLiteral(" / ") + fieldText(Item::Volume)
                          + QStringLiteral(" / ") + fieldText(Item::Author1);
    PanelTitle01->setText(panel);
    PanelTitle02->setText(panel);
    comKindCDExit();
}

}  // namespace quillery::gui
