#pragma once
// TfrmKindCodeRevision: the three classification tables as plain text, one
// box per file, written back as typed on OK.

#include "app/user_messages.h"
#include "collection/item_names.h"
#include "entry/classification_files.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace quillery::gui {

class TfrmKindCodeRevision : public QDialog {
    Q_OBJECT
public:
    // Writes the three files anew first when Code0.ini is missing.
    TfrmKindCodeRevision(const ClassificationFiles& files, const ItemNames& names, UserMessages& messages,
                         QWidget* parent = nullptr);

    void btnOKClick();

    QLabel* lblMessage = nullptr;
    QPlainTextEdit* txtKind1 = nullptr;
    QPlainTextEdit* txtKind2 = nullptr;
    QPlainTextEdit* txtKind3 = nullptr;

private:
    ClassificationFiles files_;
    UserMessages& messages_;
};

}  // namespace quillery::gui
