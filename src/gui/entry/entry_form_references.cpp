// The entry form's reference buttons and its classification code: the
// picker for each field, the names under the code box, and the table dialog.

#include "entry/entry_form.h"

#include "collection/item_numbers.h"
#include "collection/item_text.h"
#include "entry/classification_codes.h"
#include "entry/entry_settings_page.h"
#include "entry/focus_leave_watcher.h"
#include "entry/kind_code_dialog.h"
#include "entry/reference_buttons.h"
#include "entry/reference_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace quillery::gui {
namespace {

const QString kNoCode = QStringLiteral("-----");

}  // namespace

void TfrmEntry::connectReferenceButtons()
{
    for (const ReferenceButton& b : referenceButtons()) {
        // Buttons are found by object name, so each name in referenceButtons() must match the
        // layout's table exactly. Names with no button are skipped.
        auto* button = findChild<QToolButton*>(QLatin1String(b.name));
        if (!button)
            continue;
        button->setEnabled(true);
        button->setAccessibleName(names_.itemCaption(b.item) + QStringLiteral("参照"));
        connect(button, &QToolButton::clicked, this, [this, b] { referenceClick(b); });
    }
    if (auto* revise = findChild<QToolButton*>(QStringLiteral("btnKindCodeRevision"))) {
        revise->setEnabled(true);
        revise->setAccessibleName(QStringLiteral("分類コード修正"));
        connect(revise, &QToolButton::clicked, this, &TfrmEntry::btnKindCodeRevisionClick);
    }
    if (QWidget* code = control(Item::KindCD))
        leaveWatchers_ << new FocusLeaveWatcher(code, [this] { comKindCDExit(); });
}

void TfrmEntry::referenceClick(const ReferenceButton& button)
{
    // The narrowing reads the current texts of other fields through the lambda, as the referenceIn
    // setting directs.
    const Narrowing narrowing = narrowingFor(button, settings_.referenceIn, [this](int item) { return fieldText(item); });
    const bool sorted = readEntrySettingsPage(IniFile(paths_.folderSettings)).referenceSort;
    QWidget* field = control(button.item);
    ReferenceTarget target;
    target.sizeKey = field ? field->objectName() : QString();
    // The other-authors memo goes in as appendTo and any other field as a QLineEdit; qobject_cast
    // gives null for a field of a different type.
    if (button.item == Item::OtherAuthor)
        target.appendTo = qobject_cast<QPlainTextEdit*>(field);
    else
        target.field = qobject_cast<QLineEdit*>(field);
    const int record = ReferencePick({store_.table(), paths_.programSettings, sorted}, messages_, target,
                                     names_.itemCaption(button.item) + QStringLiteral("参照"), button.item,
                                     narrowing.item, narrowing.value, this);
    // A negative record means nothing was picked. Otherwise each follow-up item takes the picked
    // record's display text, and items marked onlyIfEmpty take it only while still empty.
    if (record >= 0) {
        for (const AfterPick& after : button.after)
            if (!after.onlyIfEmpty || fieldText(after.item).isEmpty())
                setFieldText(after.item, ItemText(store_.table(), after.item, record, ItemForm::Display));
    }
    if (field) {  // back to the field the pick went to
        activateWindow();
        field->setFocus();
    }
}

ClassificationFiles TfrmEntry::codeTableFiles() const
{
    return {paths_.codeTables[0], paths_.codeTables[1], paths_.codeTables[2]};
}

// The three names of the code under its box; with `copyNames` and the
// setting on, an empty kind takes the subject and an empty size the form.
void TfrmEntry::comKindCDExit(bool copyNames)
{
    const QString code = fieldText(Item::KindCD);
    // A code under four characters names nothing: a three-character code shows ----- in all three
    // labels and copies nothing.
    if (code.size() < 4) {
        for (QLabel* l : lblCD)
            l->setText(kNoCode);
        return;
    }
    const ClassificationNames names =
        ClassificationTables(paths_.codeTables[0], paths_.codeTables[1], paths_.codeTables[2]).KindCDSet(code);
    lblCD[0]->setText(names.readership);
    lblCD[1]->setText(names.form);
    lblCD[2]->setText(names.subject);
    // Names are copied only with copyNames and the kindOutSet setting on, and never over text
    // already in Kind or Size.
    if (!copyNames || !settings_.kindOutSet)
        return;
    if (fieldText(Item::Kind).isEmpty())
        setFieldText(Item::Kind, names.subject);
    if (fieldText(Item::Size).isEmpty())
        setFieldText(Item::Size, names.form);
}

void TfrmEntry::btnKindCodeRevisionClick()
{
    TfrmKindCodeRevision dialog(codeTableFiles(), names_, messages_, this);
    dialog.exec();
    // After the dialog, the names under a code of four or more characters are read again, without
    // copying into Kind and Size.
    if (fieldText(Item::KindCD).size() >= 4)
        comKindCDExit(false);
}

}  // namespace quillery::gui
