// Qt's own dialogs and buttons speak Japanese, whatever the process locale,
// and the program's windows carry exactly their own captions.

#include "common/message_boxes.h"
#include "gui_test_support.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Every text a user reads on the dialog's labels, buttons, group boxes and
// tool tips that holds a Latin word. "OK" and "HTML" (the colour code) are
// what a Japanese desktop shows too.
QStringList latinTexts(QWidget* dialog)
{
    // A run of two or more ASCII letters counts as a Latin word, so a lone mnemonic letter such as
    // the Y in "はい(&Y)" is not reported.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // Only whole words are exempt: "OK" inside a longer word such as "OKAY" has no word boundary
    // after it, so that text is still reported.
    static const QRegularExpression allowed(QStringLiteral("\\b(OK|HTML)\\b"));
    QStringList found;
    auto check = [&](QWidget* w, const QString& text) {
        // The text is copied before the exempt words are removed from it, because it arrives as
        // const. Widgets hidden within the dialog are skipped, since a user never reads them. For
        // example, "OK Cancel" becomes " Cancel", which still holds a word and is listed.
        if (w->isVisibleTo(dialog) && QString(text).remove(allowed).contains(word))
            found << QStringLiteral("%1: %2").arg(QString::fromLatin1(w->metaObject()->className()), text);
    };
    // Each entry names the widget's class and then its text, so a failure points at the kind of
    // control that still shows English.
    for (auto* label : dialog->findChildren<QLabel*>())
        check(label, label->text());
    // Buttons are checked for both their text and their tool tip; labels and group boxes are
    // checked only for their visible text.
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        check(button, button->text());
        check(button, button->toolTip());
    }
    for (auto* box : dialog->findChildren<QGroupBox*>())
        check(box, box->title());
    return found;
}

}  // namespace

class JapaneseUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageBoxButtonsAreJapanese_data();
    void messageBoxButtonsAreJapanese();
    void namedCaptionReplacesTheKindsCaption();
    void qtDialogsShowNoEnglish();
    void fileListNamesItsTypesInJapanese();
    void windowCaptionsGetNothingAppended();
};

// Each row names a button set and the texts its buttons must carry, in any order; the set is
// carried as an int and cast back to MessageButtons.
void JapaneseUiTest::messageBoxButtonsAreJapanese_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("OK") << int(MessageButtons::Ok) << QStringList{"OK"};
    QTest::newRow("OK/Cancel") << int(MessageButtons::OkCancel) << QStringList{"OK", "キャンセル"};
    QTest::newRow("Yes/No") << int(MessageButtons::YesNo) << QStringList{"はい(&Y)", "いいえ(&N)"};
    QTest::newRow("Yes/No/Cancel") << int(MessageButtons::YesNoCancel)
                                   << QStringList{"はい(&Y)", "いいえ(&N)", "キャンセル"};
    // A lone Yes button gets the same text as in the Yes/No sets.
    QTest::newRow("Yes") << int(MessageButtons::Yes) << QStringList{"はい(&Y)"};
}

void JapaneseUiTest::messageBoxButtonsAreJapanese()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    MessageBoxes boxes;
    QStringList shown;
    QString caption;
    // The handler reads the caption and every button's text while the box is up, then closes it
    // with Escape so that the show call below can return.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            shown << b->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // No caption is passed, so the caption comes from the Confirmation kind.
    boxes.show(MessageKind::Confirmation, QStringLiteral("削除しますか？"), MessageButtons(buttons));
    // Both lists are sorted so that the comparison ignores the order in which the box lays out its
    // buttons.
    shown.sort();
    texts.sort();
    QCOMPARE(shown, texts);
    // The Confirmation kind's own caption is "確認".
    QCOMPARE(caption, QStringLiteral("確認"));
}

void JapaneseUiTest::namedCaptionReplacesTheKindsCaption()
{
    MessageBoxes boxes;
    // The calls go through the UserMessages reference, so the three-argument error() of that
    // interface is what is exercised.
    UserMessages& messages = boxes;
    QStringList captions;
    // Return accepts each box so that error() returns and the next box can be shown.
    const auto answer = [&captions](QMessageBox* box) {
        captions << box->windowTitle();
        QTest::keyClick(box, Qt::Key_Return);
    };
    whenShown<QMessageBox>(answer);
    // The caption passed as the third argument replaces the Error kind's caption; the message
    // itself keeps its CRLF.
    messages.error(QStringLiteral("a.csv\r\n3番目のデータを確認してください"), MessageButtons::Ok,
                   QStringLiteral("エラーが発生しました"));
    whenShown<QMessageBox>(answer);
    // No caption is passed here, so the Error kind's own caption "エラー" appears.
    messages.error(QStringLiteral("書き込めません"));
    QCOMPARE(captions, (QStringList{"エラーが発生しました", "エラー"}));
}

void JapaneseUiTest::qtDialogsShowNoEnglish()
{
    QFileDialog save(nullptr, QStringLiteral("名前を付けて保存"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    QFileDialog open(nullptr, QStringLiteral("開く"));
    QColorDialog colour;
    QFontDialog font;
    // Each dialog is shown and waited on until it is exposed, so its child widgets exist and count
    // as visible; it is then checked and closed before the next one.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&save, &open, &colour, &font}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QStringList english = latinTexts(dialog);
        // On failure the message names the dialog by its caption and joins every offending widget
        // and text with " | ".
        QVERIFY2(english.isEmpty(), qPrintable(dialog->windowTitle() + QStringLiteral(": ") + english.join(QStringLiteral(" | "))));
        dialog->close();
    }
}

void JapaneseUiTest::fileListNamesItsTypesInJapanese()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    writeFile(dir.filePath(QStringLiteral("list.csv")), "a");
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(dir.path());
    // QFileSystemModel gathers a folder in the background, so the row count is polled until both
    // the folder and the file are listed.
    QTRY_COMPARE(model.rowCount(root), 2);
    QStringList types;
    for (int row = 0; row < 2; ++row)
        types << model.data(model.index(row, 2, root)).toString();
    // After sorting, the folder's type is expected at index 1 and the file's at index 0.
    types.sort();
    // The file's type comes from the MIME database (in Japanese too).
    QCOMPARE(types.size(), 2);
    QCOMPARE(types[1], QStringLiteral("フォルダー"));
    // The file's exact wording isn't fixed here; only the English word is ruled out.
    QVERIFY2(!types[0].contains(u"File"), qPrintable(types[0]));
}

void JapaneseUiTest::windowCaptionsGetNothingAppended()
{
    // Qt appends a set display name to every caption the window system shows.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
}

QUILLERY_GUI_TEST_MAIN(JapaneseUiTest)
#include "japanese_ui_test.moc"
