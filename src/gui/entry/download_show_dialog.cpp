/*
 * Presents a modeless results window, parented to the entry form, with a two-column table: one row
 * per fetchable item, a checkable caption and the fetched value, above a read-only memo that shows
 * a help text until a row is selected. rows_ holds the candidate values and tick states; showRows
 * copies them into the table, and rows() reads the current check boxes back over a copy of rows_.
 * ListViewDownloadShow folds a further lookup result into rows_ without losing the user's ticks.
 * The fill and overwrite buttons hand rows() to the form through mergeLookupCandidates and then
 * close the window.
 */
#include "entry/download_show_dialog.h"

#include "entry/entry_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

const QString kHelp = QStringLiteral(
    "取得したデータを使うものにチェックを付けてください。\n"
    "すでに入力されているデータを置き換える場合は「上書き保存」\n"
    "置き換えない場合は「空欄を埋める」をクリックしてください。");

}  // namespace

TfrmDownloadShow::TfrmDownloadShow(TfrmEntry& form, const QStringList& captions,
                                   const std::array<bool, kFetchableEntryItems>& permissions)
    : QDialog(&form), form_(form), rows_(newCandidateRows(permissions))
{
    setObjectName(QStringLiteral("TfrmDownloadShow"));
    setWindowTitle(QStringLiteral("検索結果"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Modeless, so the entry form stays usable while the results are open.
    setModal(false);

    // Created without a parent; adding it to the splitter below reparents it into this dialog.
    ListViewDownload = new QTableWidget(kFetchableEntryItems, 2);
    ListViewDownload->setObjectName(QStringLiteral("ListViewDownload"));
    ListViewDownload->setAccessibleName(QStringLiteral("検索結果"));
    ListViewDownload->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("内容")});
    ListViewDownload->verticalHeader()->hide();
    ListViewDownload->setShowGrid(true);
    ListViewDownload->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewDownload->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewDownload->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewDownload->setColumnWidth(0, 120);
    ListViewDownload->setColumnWidth(1, 325);
    ListViewDownload->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < kFetchableEntryItems; ++row) {
        // QStringList::value gives an empty caption for a row past the end of captions instead of
        // failing.
        auto* caption = new QTableWidgetItem(captions.value(row));
        // The caption cell is checkable but not editable; the tick of each row lives in column 0.
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        ListViewDownload->setItem(row, 0, caption);
        auto* value = new QTableWidgetItem;
        // Values can be selected to show them in the memo, but not edited in the table.
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ListViewDownload->setItem(row, 1, value);
    }

    Memo = new QPlainTextEdit(kHelp);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setAccessibleName(QStringLiteral("内容"));
    Memo->setReadOnly(true);

    MovePanel = new QSplitter(Qt::Vertical);
    MovePanel->setObjectName(QStringLiteral("MovePanel"));
    MovePanel->setHandleWidth(1);
    // Neither pane can be dragged shut, so the table and the memo both stay on screen.
    MovePanel->setChildrenCollapsible(false);
    MovePanel->addWidget(ListViewDownload);
    MovePanel->addWidget(Memo);
    MovePanel->setStretchFactor(0, 1);
    // Starting heights of 420 for the table and 80 for the memo; extra height goes to the table
    // (stretch factor 1).
    MovePanel->setSizes({420, 80});

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Enter triggers only btnFill, the one explicit default button.
        b->setAutoDefault(false);
        return b;
    };
    btnCheckAll = button("btnCheckAll", QStringLiteral("すべてチェック"));
    btnUncheckAll = button("btnUncheckAll", QStringLiteral("チェックを外す"));
    btnFill = button("btnFill", QStringLiteral("空欄を埋める(&S)"));
    btnFill->setDefault(true);
    btnOverwrite = button("btnOverwrite", QStringLiteral("上書き保存(&A)"));
    btnCancel = button("btnCancel", QStringLiteral("キャンセル(&X)"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCheckAll);
    buttons->addWidget(btnUncheckAll);
    buttons->addStretch();
    buttons->addWidget(btnFill);
    buttons->addWidget(btnOverwrite);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(MovePanel, 1);
    root->addLayout(buttons);
    resize(500, 600);

    connect(btnCheckAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(btnUncheckAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(btnFill, &QPushButton::clicked, this, [this] {
        // Takes the ticked values into blank fields only, then closes; the close also destroys the
        // dialog.
        ItemDLShow(false);
        close();
    });
    connect(btnOverwrite, &QPushButton::clicked, this, [this] {
        // Same as the fill button, but the ticked values replace what the form already shows.
        ItemDLShow(true);
        close();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting a row puts its full value into the memo, where a long value is easier to read than
    // in the table cell.
    connect(ListViewDownload, &QTableWidget::itemSelectionChanged, this, &TfrmDownloadShow::showSelectedValue);
    // Fills the table from rows_ before focus goes to it.
    showRows();
    ListViewDownload->setFocus();
}

void TfrmDownloadShow::showRows()
{
    for (int row = 0; row < kFetchableEntryItems; ++row) {
        // Setting a check state also shows the check box in the caption cell.
        ListViewDownload->item(row, 0)->setCheckState(rows_[size_t(row)].ticked ? Qt::Checked : Qt::Unchecked);
        ListViewDownload->item(row, 1)->setText(rows_[size_t(row)].value);
    }
}

CandidateRows TfrmDownloadShow::rows() const
{
    // The copy keeps the values from rows_; only the ticks come from the table, so this reflects
    // what the user checked.
    CandidateRows rows = rows_;
    for (int row = 0; row < kFetchableEntryItems; ++row)
        rows[size_t(row)].ticked = ListViewDownload->item(row, 0)->checkState() == Qt::Checked;
    return rows;
}

void TfrmDownloadShow::ListViewDownloadShow(const TBase& found)
{
    // The user's ticks are copied into rows_ first; otherwise showRows below would put back the
    // ticks that rows_ held before.
    rows_ = rows();
    takeCandidateValues(rows_, found);
    showRows();
}

void TfrmDownloadShow::ItemDLShow(bool add)
{
    // add true overwrites the form's fields, false fills only its blanks; either way the form
    // receives every row with its tick.
    form_.mergeLookupCandidates(rows(), add);
}

void TfrmDownloadShow::tickAll(bool ticked)
{
    for (int row = 0; row < kFetchableEntryItems; ++row)
        ListViewDownload->item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TfrmDownloadShow::showSelectedValue()
{
    const QList<QTableWidgetItem*> selected = ListViewDownload->selectedItems();
    // With single selection the first selected cell gives the row; with no selection the memo
    // keeps its last text.
    if (!selected.isEmpty())
        Memo->setPlainText(rows_[size_t(selected.front()->row())].value);
}

}  // namespace quillery::gui
