/*
 * Revises records in bulk: revision mode writes one typed value into a chosen column, and exchange
 * mode swaps two columns across the records the host gathers. Both combo boxes carry column
 * numbers from revisionRows(names) as item data, and columnOf reads them back, with -1 meaning
 * nothing is chosen. setMode refills the boxes and switches which controls are visible. A choice
 * in the first box sets the value field's digit filtering and, in exchange mode, narrows the
 * second box. accept() runs the checks, the confirmation and the undo snapshot before applying the
 * change.
 */
#include "entry/item_revision_dialog.h"

#include "entry/reference_dialog.h"

#include "common/dialog_buttons.h"
#include "revise/bulk_revision.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Names of the host's lists for which accept() requires a selected row.
const QString kBase = QStringLiteral("ListViewBase");
const QString kDetails = QStringLiteral("ListViewDetails");
const QString kFind = QStringLiteral("ListViewFind");

// What a digits-only value field lets through: digits, Backspace, paste and
// copy; keys that type nothing (moving, Tab, Enter) are not its business.
bool digitsOnlyAccepts(const QKeyEvent* key)
{
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy))
        return true;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Keys that type no text, such as arrows or modifiers, pass through.
    if (text.isEmpty())
        return true;
    // Only a single typed character from '0' to '9' is accepted, so "a" or a multi-character text
    // is refused.
    return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
}

}  // namespace

ItemRevisionDialog::ItemRevisionDialog(CollectionStore& store, const ItemNames& names, ItemRevisionHost& host,
                                       UserMessages& messages, QWidget* parent)
    : QDialog(parent), store_(store), host_(host), messages_(messages), rows_(revisionRows(names))
{
    setObjectName(QStringLiteral("frmItemRevision"));
    setWindowTitle(QStringLiteral("データ項目別一括修正"));
    buildControls();
    // Fills both boxes after every widget exists and starts in revision mode with nothing chosen.
    setMode(false);
    cboItem01->setFocus();
}

void ItemRevisionDialog::buildControls()
{
    rbtnRevision = new QRadioButton(QStringLiteral("項目修正"), this);
    rbtnRevision->setObjectName(QStringLiteral("rbtnRevision"));
    rbtnExchange = new QRadioButton(QStringLiteral("項目入換え"), this);
    rbtnExchange->setObjectName(QStringLiteral("rbtnExchange"));
    rbtnRevision->setChecked(true);
    // A click on a mode, even the one in force, brings every row back.
    connect(rbtnRevision, &QRadioButton::clicked, this, [this] { setMode(false); });
    connect(rbtnExchange, &QRadioButton::clicked, this, [this] { setMode(true); });
    auto* modes = new QGroupBox(QStringLiteral("修正方法"), this);
    auto* modeLayout = new QHBoxLayout(modes);
    modeLayout->addWidget(rbtnRevision);
    modeLayout->addWidget(rbtnExchange);
    modeLayout->addStretch(1);

    cboItem01 = new QComboBox(this);
    cboItem01->setObjectName(QStringLiteral("cboItem01"));
    cboItem01->setAccessibleName(QStringLiteral("修正する項目"));
    cboItem01->setMinimumContentsLength(14);
    cboItem02 = new QComboBox(this);
    cboItem02->setObjectName(QStringLiteral("cboItem02"));
    cboItem02->setAccessibleName(QStringLiteral("入換える項目"));
    cboItem02->setMinimumContentsLength(14);
    // This signal also fires while fillBox clears and refills the box; the filling_ flag covers
    // that case.
    connect(cboItem01, &QComboBox::currentIndexChanged, this, &ItemRevisionDialog::firstItemChanged);

    txtRevision = new QLineEdit(this);
    txtRevision->setObjectName(QStringLiteral("txtRevision"));
    txtRevision->setAccessibleName(QStringLiteral("修正後の値"));
    txtRevision->setMinimumWidth(200);
    // Lets eventFilter refuse keys typed into the value field.
    txtRevision->installEventFilter(this);
    // Off until the reference settings are given.
    btnItemReference = new QPushButton(QStringLiteral("参照"), this);
    btnItemReference->setObjectName(QStringLiteral("btnItemReference"));
    btnItemReference->setAccessibleName(QStringLiteral("参照"));
    btnItemReference->setAutoDefault(false);
    btnItemReference->setEnabled(false);
    connect(btnItemReference, &QPushButton::clicked, this, &ItemRevisionDialog::btnItemReferenceClick);

    lblWo = new QLabel(QStringLiteral("を"), this);
    lblWo->setBuddy(txtRevision);
    lblRevise = new QLabel(QStringLiteral("に修正"), this);
    lblTo = new QLabel(QStringLiteral("と"), this);
    lblTo->setBuddy(cboItem02);
    lblExchange = new QLabel(QStringLiteral("を入換え"), this);
    lblNote = new QLabel(QStringLiteral("日付の項目修正は yyyy/MM/dd の形式で入力\n(例：2000/01/01）"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* row = new QHBoxLayout;
    row->addWidget(cboItem01);
    row->addWidget(lblWo);
    row->addWidget(lblTo);
    row->addWidget(txtRevision, 1);
    row->addWidget(btnItemReference);
    row->addWidget(cboItem02, 1);
    row->addWidget(lblRevise);
    row->addWidget(lblExchange);

    QDialogButtonBox* buttons = addOkCancelButtons(this);
    // The buttons are found by object name among the button box's children, so they can be placed
    // in the tab order below.
    btnOK = buttons->findChild<QPushButton*>(QStringLiteral("btnOK"));
    btnCancel = buttons->findChild<QPushButton*>(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes);
    layout->addLayout(row);
    layout->addWidget(lblNote);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // Hidden widgets stay in this chain, but Qt skips invisible widgets when moving focus.
    setTabOrder(rbtnRevision, rbtnExchange);
    setTabOrder(rbtnExchange, cboItem01);
    setTabOrder(cboItem01, txtRevision);
    setTabOrder(txtRevision, btnItemReference);
    setTabOrder(btnItemReference, cboItem02);
    setTabOrder(cboItem02, btnOK);
    setTabOrder(btnOK, btnCancel);
}

void ItemRevisionDialog::setMode(bool exchange)
{
    exchange_ = exchange;
    fillBox(cboItem01, rows_);
    // Resets the partners to every row, so narrowing from an earlier first choice does not carry
    // over into the new mode.
    partnerRows_ = rows_;
    fillBox(cboItem02, partnerRows_);
    for (QWidget* w : {static_cast<QWidget*>(lblWo), static_cast<QWidget*>(txtRevision),
                       static_cast<QWidget*>(btnItemReference), static_cast<QWidget*>(lblRevise),
                       static_cast<QWidget*>(lblNote)})
        w->setVisible(!exchange);
    for (QWidget* w : {static_cast<QWidget*>(lblTo), static_cast<QWidget*>(cboItem02),
                       static_cast<QWidget*>(lblExchange)})
        w->setVisible(exchange);
}

void ItemRevisionDialog::fillBox(QComboBox* box, const QList<RevisionRow>& rows)
{
    // clear() and setCurrentIndex(-1) both emit currentIndexChanged; the flag stops
    // firstItemChanged from narrowing partners during the refill.
    filling_ = true;
    box->clear();
    for (const RevisionRow& row : rows)
        box->addItem(row.text, row.column);
    box->setCurrentIndex(-1);
    filling_ = false;
}

void ItemRevisionDialog::firstItemChanged()
{
    // Text composed by an input method never passes the key filter.
    txtRevision->setAttribute(Qt::WA_InputMethodEnabled, !takesDigitsOnly(columnOf(cboItem01)));
    if (!exchange_ || filling_ || cboItem01->currentIndex() < 0)
        return;
    // Narrows from partnerRows_ as it stands after earlier picks; only setMode restores the full
    // list.
    partnerRows_ = exchangePartners(partnerRows_, columnOf(cboItem01));
    fillBox(cboItem02, partnerRows_);
}

void ItemRevisionDialog::setReferenceSettings(const QString& programSettings, bool sorted)
{
    programSettings_ = programSettings;
    referenceSorted_ = sorted;
    // The reference button stays disabled until this is called.
    btnItemReference->setEnabled(true);
}

// The values of the first item, picked into the value field.
void ItemRevisionDialog::btnItemReferenceClick()
{
    const int column = columnOf(cboItem01);
    // Nothing happens when no first item is chosen.
    if (column < 0)
        return;
    ReferenceTarget target;
    target.field = txtRevision;
    target.sizeKey = QStringLiteral("txtRevision");
    ReferencePick({store_.table(), programSettings_, referenceSorted_}, messages_, target, QStringLiteral("参照"),
                  itemOfColumn(column), 0, {}, this);
    // Focus returns to the value field after the pick, so the user can go on typing.
    txtRevision->setFocus();
}

int ItemRevisionDialog::columnOf(const QComboBox* box) const
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

bool ItemRevisionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Refused keys are swallowed with a beep only while the first item's column takes digits only;
    // every other event goes to the base class.
    if (watched == txtRevision && event->type() == QEvent::KeyPress && takesDigitsOnly(columnOf(cboItem01))
        && !digitsOnlyAccepts(static_cast<QKeyEvent*>(event))) {
        QApplication::beep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ItemRevisionDialog::checkChoices()
{
    // Revision mode needs only the first item; exchange mode also needs the second.
    if (cboItem01->currentIndex() >= 0 && (!exchange_ || cboItem02->currentIndex() >= 0))
        return true;
    messages_.warning(QStringLiteral("すべての項目を設定してください"));
    return false;
}

void ItemRevisionDialog::accept()
{
    if (!checkChoices())
        return;
    const QString active = host_.activeList();
    // When any other list is active, the row-selection check is skipped.
    if ((active == kBase || active == kDetails || active == kFind) && !host_.hasSelectedRow(active)) {
        messages_.warning(QStringLiteral("一覧より選択してください"));
        return;
    }
    if (!messages_.confirm(QStringLiteral("一括修正を行います。よろしいですか。"), MessageButtons::OkCancel))
        return;
    // The snapshot is taken before records are gathered, so an empty gather returns after it with
    // saved_ unchanged.
    host_.takeUndoSnapshot();
    const QList<int> records = host_.gatherRecords();
    if (records.isEmpty())
        return;
    applyTo(records);
    // Whatever happened to the file, the lists no longer show it as it is.
    saved_ = true;
    // QDialog::accept() is never called, so the dialog stays open for further revisions.
    cboItem01->setFocus();
}

// Returns false without touching the store when a needed column is not chosen; accept() ignores
// the result.
bool ItemRevisionDialog::applyTo(const QList<int>& records)
{
    const int first = columnOf(cboItem01);
    if (!exchange_)
        return first >= 0 && ReviseColumn(store_, first, txtRevision->text(), records, messages_);
    const int second = columnOf(cboItem02);
    return first >= 0 && second >= 0 && ExchangeColumns(store_, first, second, records, messages_);
}

}  // namespace quillery::gui
