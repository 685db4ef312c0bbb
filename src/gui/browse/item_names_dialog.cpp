/*
 * Lets the user edit the item names file as plain text. The constructor writes the file from the
 * current names when it is missing, then loads and decodes it into the text box, reporting either
 * failure without stopping. accept() re-splits the text, rejoins the lines with CRLF, encodes them
 * as UTF-16LE with a BOM and writes the file atomically, closing only on success.
 */
#include "browse/item_names_dialog.h"
#include "common/dialog_buttons.h"

#include "io/atomic_file.h"
#include "io/text_codec.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillery::gui {

ItemNamesDialog::ItemNamesDialog(const QString& itemNamesPath, const ItemNames& current, UserMessages& messages,
                                 QWidget* parent)
    : QDialog(parent), path_(itemNamesPath), messages_(messages)
{
    setObjectName(QStringLiteral("frmItemNameRevision"));
    setWindowTitle(QStringLiteral("項目名設定"));
    resize(360, 520);
    auto* note = new QLabel(QStringLiteral("項目名を設定できます。\r\n（番号）=〇〇〇　の右辺を\r\n表示したい項目名に変更\r\nしてください。"), this);
    txtItemName = new QPlainTextEdit(this);
    txtItemName->setObjectName(QStringLiteral("txtItemName"));
    txtItemName->setLineWrapMode(QPlainTextEdit::NoWrap);

    // A write failure is reported, but the dialog still opens and goes on to read the path.
    if (!QFileInfo::exists(path_)) {
        const WriteResult written = current.SaveItemNames(path_);
        if (!written)
            messages_.error(QStringLiteral("項目名を保存できませんでした。\r\n%1\r\n%2").arg(path_, written.error));
    }
    QString error;
    // The text box is filled before the error check, so a read error is reported after the box
    // already shows whatever was decoded.
    txtItemName->setPlainText(decodeText(readWholeFile(path_, nullptr, &error)));
    if (!error.isEmpty())
        messages_.error(QStringLiteral("ファイルを読み込めませんでした。\r\n%1\r\n%2").arg(path_, error));

    QDialogButtonBox* buttons = addOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(txtItemName, 1);
    layout->addWidget(buttons);
}

void ItemNamesDialog::accept()
{
    const QString text = txtItemName->toPlainText();
    QList<QString> lines;
    // Splitting and rejoining makes every line end CRLF, whatever line ends the edited text had.
    for (QStringView line : splitLines(text))
        lines.append(line.toString());
    const WriteResult written = writeFileAtomically(path_, encodeUtf16LeWithBom(joinLinesCrLf(lines)));
    if (!written) {
        // The dialog stays open with the user's text.
        messages_.error(QStringLiteral("項目名を保存できませんでした。\r\n%1\r\n%2").arg(path_, written.error));
        return;
    }
    QDialog::accept();
}

}  // namespace quillery::gui
