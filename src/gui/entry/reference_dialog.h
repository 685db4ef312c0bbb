#pragma once
// TfrmReference: the distinct values one item has in the collection, to put
// one of them into a field. ReferencePick opens it for a target field.

#include "app/user_messages.h"
#include "collection/record.h"
#include "entry/reference_values.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quillery::gui {

class TfrmReference : public QDialog {
    Q_OBJECT
public:
    TfrmReference(const RecordTable& table, int item, bool sorted, QWidget* parent = nullptr);

    // Fills the list anew.
    void setRows(const QList<ReferenceRow>& rows);
    // The list from every record's lines that contain the find text.
    void BtnFindClick();
    // Takes the selected row (when it has text) and closes.
    void btnOKClick();

    // The chosen row: its text and record number; -1 when none was chosen.
    QString chosenText() const { return chosenText_; }
    int chosenRecord() const { return chosenRecord_; }

    QListWidget* ListBoxReference = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* BtnFind = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    const RecordTable& table_;
    int item_;
    bool sorted_;
    QString chosenText_;
    int chosenRecord_ = -1;
};

// Where a pick goes: a line edit whose text it replaces, or (other authors)
// a memo it is appended to as a line of its own.
struct ReferenceTarget {
    QLineEdit* field = nullptr;
    QPlainTextEdit* appendTo = nullptr;
    QString sizeKey;  // the name the picker's size is stored under ("txtTitle")
};

struct ReferenceSource {
    const RecordTable& table;
    QString programSettings;  // the program-wide Setting.ini (section RePosition)
    bool sorted = true;       // ReferenceSort
};

// Lists the values of `item` (narrowed when `narrowItem` > 0 and
// `narrowValue` is not empty), lets the user choose and fills the target.
// The record number of the chosen row, or -1 (also for an appended line).
int ReferencePick(const ReferenceSource& source, UserMessages& messages, const ReferenceTarget& target,
                  const QString& caption, int item, int narrowItem, const QString& narrowValue,
                  QWidget* parent);

}  // namespace quillery::gui
