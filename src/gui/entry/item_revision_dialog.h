#pragma once
// TfrmItemRevision "データ項目別一括修正": one item set to a typed value, or
// two items swapped, in every volume chosen in the main window's active list.
// The dialog stays open after each change so that several can follow; the
// main window refreshes its lists when it closes.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "revise/revision_items.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillery::gui {

// What the dialog needs of the main window: the active list, its selection,
// the record numbers to change and the undo snapshot.
class ItemRevisionHost {
public:
    virtual ~ItemRevisionHost() = default;
    // "ListViewBase", "ListViewDetails", "ListViewFind", "ListViewDownload"
    // or empty.
    virtual QString activeList() const = 0;
    virtual bool hasSelectedRow(const QString& list) const = 0;
    // The record numbers of the volumes the selection stands for: every
    // volume of each selected title for the title list, the selected rows of
    // any other list. The title list gives up its processed rows.
    virtual QList<int> gatherRecords() = 0;
    virtual void takeUndoSnapshot() = 0;
};

class ItemRevisionDialog : public QDialog {
    Q_OBJECT
public:
    ItemRevisionDialog(CollectionStore& store, const ItemNames& names, ItemRevisionHost& host,
                       UserMessages& messages, QWidget* parent = nullptr);

    // True once a revision or exchange changed the collection.
    bool saved() const { return saved_; }

    QRadioButton* rbtnRevision;
    QRadioButton* rbtnExchange;
    QComboBox* cboItem01;
    QComboBox* cboItem02;
    QLineEdit* txtRevision;
    QPushButton* btnItemReference;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // OK: checks, asks, snapshots, gathers and applies; the dialog stays open.
    void accept() override;

    // Turns the reference button on: the picker keeps its size in the
    // program-wide settings and sorts its values when `sorted`.
    void setReferenceSettings(const QString& programSettings, bool sorted);
    void btnItemReferenceClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setMode(bool exchange);
    void fillBox(QComboBox* box, const QList<RevisionRow>& rows);
    void firstItemChanged();
    int columnOf(const QComboBox* box) const;
    bool checkChoices();
    bool applyTo(const QList<int>& records);

    CollectionStore& store_;
    ItemRevisionHost& host_;
    UserMessages& messages_;
    QList<RevisionRow> rows_;
    // The rows cboItem02 shows now: the exchange filter only removes rows.
    QList<RevisionRow> partnerRows_;
    bool exchange_ = false;
    bool filling_ = false;
    bool saved_ = false;
    QString programSettings_;
    bool referenceSorted_ = true;

    QLabel* lblWo;
    QLabel* lblTo;
    QLabel* lblRevise;
    QLabel* lblExchange;
    QLabel* lblNote;
};

}  // namespace quillery::gui
