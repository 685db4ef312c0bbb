#pragma once
// TfrmItemNameRevision "項目名設定": the data folder's item names file edited
// as text.

#include "app/user_messages.h"
#include "collection/item_names.h"

#include <QDialog>

class QPlainTextEdit;

namespace quillery::gui {

class ItemNamesDialog : public QDialog {
    Q_OBJECT
public:
    // When the file is missing it is first written with `current`, so the
    // user edits every name.
    ItemNamesDialog(const QString& itemNamesPath, const ItemNames& current, UserMessages& messages,
                    QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return txtItemName; }

    void accept() override;

private:
    QString path_;
    UserMessages& messages_;
    QPlainTextEdit* txtItemName;
};

}  // namespace quillery::gui
