#pragma once
// TfrmDownloadShow ("検索結果"): what a lookup fetched for a volume that
// already exists, one row per fetchable item, ticked where the fetched value
// may be taken. The user takes the ticked values into the entry form either
// into its blank fields or over what is there. Modeless; closing destroys it.

#include "entry/lookup_candidates.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace quillery::gui {

class TfrmEntry;

class TfrmDownloadShow : public QDialog {
    Q_OBJECT
public:
    TfrmDownloadShow(TfrmEntry& form, const QStringList& captions,
                     const std::array<bool, kFetchableEntryItems>& permissions);

    // Rows still empty take their value from `found`.
    void ListViewDownloadShow(const TBase& found);
    // Writes the ticked rows into the entry form: blanks only, or over what
    // is there (`add`).
    void ItemDLShow(bool add);

    CandidateRows rows() const;

    QTableWidget* ListViewDownload = nullptr;
    QSplitter* MovePanel = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* btnCheckAll = nullptr;
    QPushButton* btnUncheckAll = nullptr;
    QPushButton* btnFill = nullptr;
    QPushButton* btnOverwrite = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void showRows();
    void tickAll(bool ticked);
    void showSelectedValue();

    TfrmEntry& form_;
    CandidateRows rows_;
};

}  // namespace quillery::gui
