#pragma once
// TfrmItemEdit: the user's own entries of the details note's pick list,
// one per line, written to the data folder's "comDetaisNote" on OK.

#include "app/user_messages.h"

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace quillery::gui {

class TfrmItemEdit : public QDialog {
    Q_OBJECT
public:
    // `caption` is the details note's item name; `entries` the list as the
    // form offers it now.
    TfrmItemEdit(const QString& dataFolder, const QString& caption, const QStringList& entries,
                 UserMessages& messages, QWidget* parent = nullptr);
    void accept() override;

    QPlainTextEdit* txtEdit = nullptr;

private:
    QString dataFolder_;
    UserMessages& messages_;
};

}  // namespace quillery::gui
