/*
 * Lists an item's values from the record table, each row carrying its record number, and drives
 * that picker from ReferencePick. ReferencePick builds the rows before anything opens and gives up
 * with a message when the table or the rows are empty. It restores the picker's size from the
 * program settings, runs it modally, and stores the size again whatever the outcome. It then puts
 * the choice into the target. Finding refills the list from the same table, item and sort flag.
 * OK, Enter on a row and a double-click all go through btnOKClick.
 */
#include "entry/reference_dialog.h"

#include "io/file_error.h"
#include "settings/ini_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

const QString kNoValues = QStringLiteral("参照できるデータがありません");
// Both the starting size and the fallback when the settings hold no stored size.
const QSize kDesignedSize(320, 400);
// The settings section that stores every picker size.
constexpr char16_t kSizes[] = u"RePosition";

QPushButton* plainButton(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    // Enter belongs to the list and the find box, not to a default button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmReference::TfrmReference(const RecordTable& table, int item, bool sorted, QWidget* parent)
    : QDialog(parent), table_(table), item_(item), sorted_(sorted)
{
    setObjectName(QStringLiteral("frmReference"));
    auto* root = new QVBoxLayout(this);
    auto* findRow = new QHBoxLayout;
    auto* findLabel = new QLabel(QStringLiteral("検索(&F)"));
    txtFind = new QLineEdit;
    txtFind->setObjectName(QStringLiteral("txtFind"));
    findLabel->setBuddy(txtFind);
    BtnFind = plainButton(QStringLiteral("検索"), "BtnFind");
    findRow->addWidget(findLabel);
    findRow->addWidget(txtFind, 1);
    findRow->addWidget(BtnFind);
    root->addLayout(findRow);

    auto* listLabel = new QLabel(QStringLiteral("値(&L)"));
    ListBoxReference = new QListWidget;
    ListBoxReference->setObjectName(QStringLiteral("ListBoxReference"));
    listLabel->setBuddy(ListBoxReference);
    root->addWidget(listLabel);
    root->addWidget(ListBoxReference, 1);

    // No default button: Enter picks in the list and finds in the find box.
    auto* buttons = new QHBoxLayout;
    btnOK = plainButton(QStringLiteral("OK(&O)"), "btnOK");
    btnCancel = plainButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), "btnCancel");
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    connect(BtnFind, &QPushButton::clicked, this, &TfrmReference::BtnFindClick);
    connect(txtFind, &QLineEdit::returnPressed, this, &TfrmReference::BtnFindClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmReference::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on a row and a double-click both choose it (a style may report
    // the double-click as an activation too: choosing twice is harmless).
    connect(ListBoxReference, &QListWidget::itemActivated, this, &TfrmReference::btnOKClick);
    connect(ListBoxReference, &QListWidget::itemDoubleClicked, this, &TfrmReference::btnOKClick);
    resize(kDesignedSize);
}

void TfrmReference::setRows(const QList<ReferenceRow>& rows)
{
    ListBoxReference->clear();
    for (const ReferenceRow& r : rows) {
        auto* row = new QListWidgetItem(r.text, ListBoxReference);
        // The record number rides along in UserRole, so btnOKClick returns it without looking the
        // text up again.
        row->setData(Qt::UserRole, r.record);
    }
    // The first row is made current, so OK or Enter has a row to pick at once; an empty list has
    // none.
    if (ListBoxReference->count() > 0)
        ListBoxReference->setCurrentRow(0);
}

void TfrmReference::BtnFindClick()
{
    // Replaces the whole list. A find with no matches leaves it empty, and OK then chooses
    // nothing.
    setRows(findReferenceRows(table_, item_, txtFind->text(), sorted_));
}

void TfrmReference::btnOKClick()
{
    const QListWidgetItem* row = ListBoxReference->currentItem();
    // With no selected row or an empty text, the earlier choice stays (-1 if none). The dialog
    // still accepts, so callers test chosenRecord rather than exec's result.
    if (row && row->isSelected() && !row->text().isEmpty()) {
        chosenText_ = row->text();
        chosenRecord_ = row->data(Qt::UserRole).toInt();
    }
    accept();
}

int ReferencePick(const ReferenceSource& source, UserMessages& messages, const ReferenceTarget& target,
                  const QString& caption, int item, int narrowItem, const QString& narrowValue, QWidget* parent)
{
    // An empty table and a table with no values for the item both end here, without opening the
    // picker.
    if (source.table.empty()) {
        messages.information(kNoValues);
        return -1;
    }
    const QList<ReferenceRow> rows =
        referenceRows(source.table, {item, narrowItem, narrowValue, source.sorted});
    if (rows.isEmpty()) {
        messages.information(kNoValues);
        return -1;
    }
    TfrmReference picker(source.table, item, source.sorted, parent);
    // Keys such as "txtTitle_Width" and "txtTitle_Height", so each target keeps its own size.
    const QString widthKey = target.sizeKey + QStringLiteral("_Width");
    const QString heightKey = target.sizeKey + QStringLiteral("_Height");
    {
        // The reading settings object lives only in this scope, before the writing one below is
        // made.
        const IniFile settings(source.programSettings);
        picker.resize(settings.readInteger(kSizes, widthKey, kDesignedSize.width()),
                      settings.readInteger(kSizes, heightKey, kDesignedSize.height()));
    }
    picker.setWindowTitle(caption);
    picker.setRows(rows);
    picker.ListBoxReference->setFocus();
    picker.exec();
    {
        // Stored even after Cancel, so the size the user left is kept; a failed save is reported
        // and the pick still goes on.
        IniFile settings(source.programSettings);
        settings.writeInteger(kSizes, widthKey, picker.width());
        settings.writeInteger(kSizes, heightKey, picker.height());
        const WriteResult written = settings.save();
        if (!written.ok)
            messages.error(fileFailureMessage(QStringLiteral("設定を保存できませんでした。"), source.programSettings, written.error));
    }

    // Cancel or no choice leaves the target untouched.
    if (picker.chosenRecord() < 0)
        return -1;
    // A memo target wins over a field. It gets the text and returns -1 even though a row was
    // chosen.
    if (target.appendTo) {
        // A line of its own at the end, even after text without a final break.
        QString text = target.appendTo->toPlainText();
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        target.appendTo->setPlainText(text + picker.chosenText() + u'\n');
        // Moves the cursor to the end, just after the appended line.
        target.appendTo->moveCursor(QTextCursor::End);
        return -1;
    }
    if (target.field)
        target.field->setText(picker.chosenText());
    // The record number is returned even when no field was given.
    return picker.chosenRecord();
}

}  // namespace quillery::gui
