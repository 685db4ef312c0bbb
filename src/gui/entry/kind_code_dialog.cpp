/*
 * Shows the three classification code tables as plain text, one editable box per file, and writes
 * them back on OK. The constructor first creates the tables when the first file is missing, then
 * loads each file into its box. OK is rewired from QDialog::accept to btnOKClick, which writes the
 * files in turn and closes only after all three are written; Cancel still rejects without writing.
 */
#include "entry/kind_code_dialog.h"

#include "collection/item_numbers.h"
#include "common/dialog_buttons.h"
#include "io/file_error.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillery::gui {

TfrmKindCodeRevision::TfrmKindCodeRevision(const ClassificationFiles& files, const ItemNames& names,
                                           UserMessages& messages, QWidget* parent)
    : QDialog(parent), files_(files), messages_(messages)
{
    setObjectName(QStringLiteral("frmKindCodeRevision"));
    if (!QFileInfo::exists(files_.code0)) {
        // A failed creation is reported, but the dialog still opens and the reads below report
        // their own failures.
        const WriteResult made = KindCDMakeIni(files_);
        if (!made)
            messages_.error(fileFailureMessage(QStringLiteral("分類コードの表を作れませんでした。"),
                                               QFileInfo(files_.code0).absolutePath(), made.error));
    }
    // The second and third captions are the same BaseSub entries (2 and 3) that head the second
    // and third boxes, because the message limits the left side of those two tables.
    const QString codeName = names.itemCaption(Item::KindCD);
    const QString readership = names.ItemDisplayName(u"BaseSub", 2);
    const QString form = names.ItemDisplayName(u"BaseSub", 3);
    setWindowTitle(codeName + QStringLiteral("修正"));

    auto* root = new QVBoxLayout(this);
    lblMessage = new QLabel(codeName + QStringLiteral("を設定できます。") + QStringLiteral("（入力時の文字）=（表示する文字）")
                            + QStringLiteral("を入力してください。\n") + QStringLiteral("好きな番号で増やすことも可能ですが ")
                            + readership + QStringLiteral(" と ") + form
                            + QStringLiteral(" の左辺（入力時の文字）は1桁までです。\n")
                            + QStringLiteral("1桁以上登録すると正しく表示されません。\n")
                            + QStringLiteral("左辺（入力時の文字）は数字、アルファベット(0～9,A～Z,a～z)のみ対応しています。"));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    root->addWidget(lblMessage);

    auto* grid = new QGridLayout;
    // Pointers to the member pointers let one loop body set txtKind1 to txtKind3, in the same
    // order as the paths.
    QPlainTextEdit** boxes[3] = {&txtKind1, &txtKind2, &txtKind3};
    const QString paths[3] = {files_.code0, files_.code1, files_.code2};
    for (int i = 0; i < 3; ++i) {
        auto* header = new QLabel(names.ItemDisplayName(u"BaseSub", 2 + i));
        auto* box = new QPlainTextEdit;
        box->setObjectName(QStringLiteral("txtKind%1").arg(i + 1));
        // Tab moves to the next box instead of typing a tab into the table.
        box->setTabChangesFocus(true);
        // Without wrapping, each table line stays one line on screen.
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        QString error;
        // The box shows whatever text came back, even when an error was reported.
        box->setPlainText(readTableText(paths[i], &error));
        if (!error.isEmpty())
            messages_.error(fileFailureMessage(QStringLiteral("分類コードの表を読めませんでした。"), paths[i], error));
        header->setBuddy(box);
        grid->addWidget(header, 0, i);
        grid->addWidget(box, 1, i);
        *boxes[i] = box;
    }
    root->addLayout(grid, 1);
    QDialogButtonBox* buttons = addOkCancelButtons(this);
    // Without this, OK would close the dialog before the files were written.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmKindCodeRevision::btnOKClick);
    root->addWidget(buttons);
    resize(760, 520);
    txtKind1->setFocus();
}

// A file that cannot be written keeps the dialog open with the texts as typed.
void TfrmKindCodeRevision::btnOKClick()
{
    const std::pair<const QString*, QPlainTextEdit*> tables[] = {
        {&files_.code0, txtKind1}, {&files_.code1, txtKind2}, {&files_.code2, txtKind3}};
    // Writes in order Code0, Code1, Code2. A failure stops at that file, so earlier files stay
    // written and later ones keep their old text.
    for (const auto& [path, box] : tables) {
        const WriteResult written = writeTableText(*path, box->toPlainText());
        if (!written) {
            messages_.error(fileFailureMessage(QStringLiteral("分類コードの表を保存できませんでした。"), *path,
                                               written.error));
            return;
        }
    }
    accept();
}

}  // namespace quillery::gui
