/*
 * Shows a pick list as plain text, one entry per line, and writes the lines to the data folder
 * through writeSelfMadeList when OK is pressed. A failed write reports the list's path together
 * with the error and leaves the dialog open, so the typed text is not lost.
 */
#include "entry/item_edit_dialog.h"

#include "common/dialog_buttons.h"
#include "entry/self_made_list.h"
#include "io/file_error.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillery::gui {

TfrmItemEdit::TfrmItemEdit(const QString& dataFolder, const QString& caption, const QStringList& entries,
                           UserMessages& messages, QWidget* parent)
    : QDialog(parent), dataFolder_(dataFolder), messages_(messages)
{
    setObjectName(QStringLiteral("frmItemEdit"));
    setWindowTitle(caption + QStringLiteral("メニュー修正"));
    txtEdit = new QPlainTextEdit;
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setPlainText(entries.join(u'\n'));
    auto* label = new QLabel(QStringLiteral("1行に1項目(&L):"));
    label->setBuddy(txtEdit);
    txtEdit->setAccessibleName(caption + QStringLiteral("のリスト"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(txtEdit);
    layout->addWidget(addOkCancelButtons(this));
    resize(360, 320);
    txtEdit->setFocus();
}

void TfrmItemEdit::accept()
{
    // Splitting keeps empty lines, including a trailing empty line when the text ends with a
    // newline, and all of them are passed on to writeSelfMadeList.
    const QStringList lines = txtEdit->toPlainText().split(u'\n');
    if (const WriteResult written = writeSelfMadeList(dataFolder_, lines); !written) {
        messages_.error(fileFailureMessage(QStringLiteral("リストを保存できませんでした。"),
                                           selfMadeListPath(dataFolder_), written.error));
        return;
    }
    QDialog::accept();
}

}  // namespace quillery::gui
