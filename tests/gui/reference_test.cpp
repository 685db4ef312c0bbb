// The reference picker and the classification code on the entry form, driven
// with real clicks and keys: narrowed and newest-first lists, find, the
// fields a pick fills, the other-authors append, the names under the code
// box and the table dialog writing its files.

#include "app/main_menus.h"
#include "app/main_window.h"
#include "collection/record_line.h"
#include "entry/entry_form.h"
#include "entry/item_revision_dialog.h"
#include "entry/kind_code_dialog.h"
#include "entry/reference_dialog.h"
#include "gui_test_support.h"
#include "io/text_codec.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Builds one record line from (item, text) pairs. Every field left out stays empty, except UKNO,
// which is set to "0". A later pair for the same item overwrites an earlier one.
QString line(std::initializer_list<std::pair<int, QString>> values)
{
    std::array<QString, kLastItem + 1> f;
    f[Item::UKNO] = QStringLiteral("0");
    for (const auto& [item, text] : values)
        f[size_t(item)] = text;
    return recordLineFromFields(f, {.trimFields = true});
}

// The collection has two books by 山田 and one by 田中. Only the first record has a label, publisher
// and size, and its other authors are two names joined by $$.
const QStringList kCollection = {
    line({{Item::Title, "星の本"}, {Item::TitleKana, "ﾎｼﾉﾎﾝ"}, {Item::Author1, "山田"}, {Item::OtherAuthor, "佐藤$$鈴木"},
          {Item::Labels, "青文庫"}, {Item::Publication, "青社"}, {Item::Size, "文庫"}}),
    line({{Item::Title, "Abc入門"}, {Item::TitleKana, "ｴｰﾋﾞｰｼｰ"}, {Item::Author1, "田中"}, {Item::OtherAuthor, "高橋"}}),
    line({{Item::Title, "海の本"}, {Item::TitleKana, "ｳﾐﾉﾎﾝ"}, {Item::Author1, "山田"}}),
};

struct Hands {
    // Clicks at the widget's centre, the way a user would hit it.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    static void key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Latin text as keys, Japanese text as the input method commits it.
    static void type(const QString& text)
    {
        // Only the first character decides the path. Text that starts with a Latin character is
        // sent entirely as key clicks. That is why "X=" and "特選" are typed separately below.
        if (text.front().unicode() < 0x80) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
    }
    static void typeInto(QWidget* field, const QString& text)
    {
        click(field);
        // Compound widgets pass focus to an inner editor through their focus proxy. Typing only
        // reaches the field once that proxy, or the field itself, has focus.
        QTRY_COMPARE(QApplication::focusWidget(), field->focusProxy() ? field->focusProxy() : field);
        type(text);
    }
};

// Each fixture is a fresh program home holding the given records. The main window is open, and the
// entry form has the keyboard.
struct Fixture {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    explicit Fixture(const QStringList& lines = kCollection, const QString& folderSettings = {})
    {
        // Records are written with CRLF line ends and a trailing CRLF. An empty list therefore
        // writes a file holding just "\r\n".
        home.writeText(QStringLiteral("data/BaseData.dat"), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        if (!folderSettings.isEmpty())
            home.writeText(QStringLiteral("data/Setting.ini"), folderSettings);
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        window->show();
        // The New menu action opens the entry form. The fixture then waits for that form to become
        // the active window, because keys and clicks in the tests depend on it.
        window->actions().mnuMainNew->trigger();
        if (!QTest::qWaitFor([this] { return form() && QApplication::activeWindow() == form(); }))
            qFatal("the entry form did not take the keyboard");
    }
    TfrmEntry* form() const { return window->entryForm(); }
    QWidget* field(int item) const { return form()->control(item); }
    QToolButton* button(const char* name) const { return form()->findChild<QToolButton*>(QLatin1String(name)); }
    // Reads the data file back, decodes it and splits it into lines, to see exactly what a save
    // wrote.
    QStringList fileLines() const
    {
        const QString text = decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))));
        QStringList out;
        for (QStringView l : splitLines(text))
            out << l.toString();
        return out;
    }
};

// Returns the picker's rows in the order they are listed.
QStringList rowsOf(const TfrmReference* picker)
{
    QStringList rows;
    for (int r = 0; r < picker->ListBoxReference->count(); ++r)
        rows << picker->ListBoxReference->item(r)->text();
    return rows;
}

// Opens the picker with `button`; `act` sees it on screen with the keyboard
// in its list and answers it.
void pick(Fixture& f, const char* button, std::function<void(TfrmReference*)> act)
{
    // The handler is registered before the click that opens the picker. shown records that it
    // actually ran.
    bool shown = false;
    whenShown<TfrmReference>([&](TfrmReference* picker) {
        shown = true;
        QTRY_COMPARE(QApplication::focusWidget(), picker->ListBoxReference);
        act(picker);
        // If act left the picker open, it is rejected here so that no picker is left behind.
        if (picker->isVisible())
            picker->reject();
    });
    Hands::click(f.button(button));
    QVERIFY(shown);
}

}  // namespace

class ReferenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titlePickerIsNarrowedByTheAuthorAndFillsTheKana()
    {
        Fixture f;
        // Typing author 山田 narrows the title list to his two books. Down then Return picks the
        // second row, 星の本, and its kana comes along with it.
        Hands::typeInto(f.field(Item::Author1), QStringLiteral("山田"));
        QStringList listed;
        QString caption;
        pick(f, "btnTitleReference", [&](TfrmReference* p) {
            listed = rowsOf(p);
            caption = p->windowTitle();
            Hands::key(Qt::Key_Down);
            Hands::key(Qt::Key_Return);
        });
        QCOMPARE(caption, QStringLiteral("タイトル参照"));
        QCOMPARE(listed, QStringList({"海の本", "星の本"}));
        QCOMPARE(f.form()->fieldText(Item::Title), QStringLiteral("星の本"));
        QCOMPARE(f.form()->fieldText(Item::TitleKana), QStringLiteral("ﾎｼﾉﾎﾝ"));
        QTRY_COMPARE(QApplication::focusWidget(), f.field(Item::Title));

        // The picked values are what the save writes.
        Hands::click(f.form()->btnBaseSave);
        // Three stored records plus the new one make four lines. The new line carries the picked
        // title and kana, and the typed author.
        QCOMPARE(f.fileLines().size(), 4);
        QVERIFY2(f.fileLines().last().startsWith(QStringLiteral(",星の本,ﾎｼﾉﾎﾝ,,\"ONLY ONE\",山田,")), qPrintable(f.fileLines().last()));
        // The picker's size is kept for the next time.
        QVERIFY(hasSetting(f.home, "RePosition", "txtTitle_Width"));
        QVERIFY(hasSetting(f.home, "RePosition", "txtTitle_Height"));
    }

    void listsFollowTheSettingsAndFallBackWithoutARelatedValue()
    {
        struct Case {
            const char* settings;
            const char* author;
            QStringList listed;
        };
        // Case 1 has no author, so there is nothing to narrow by. Case 2 has ReferenceIn=0, which
        // ignores the typed author. Case 3 has ReferenceSort=0, which puts 海の本, the last record,
        // first.
        const Case cases[] = {
            {"", "", {"Abc入門", "海の本", "星の本"}},                       // nothing to narrow by: all titles
            {"[Entry]\r\nReferenceIn=0\r\n", "山田", {"Abc入門", "海の本", "星の本"}},
            {"[Entry]\r\nReferenceSort=0\r\n", "", {"海の本", "Abc入門", "星の本"}},  // newest first
        };
        for (const Case& c : cases) {
            Fixture f(kCollection, QString::fromUtf8(c.settings));
            // An empty author means nothing is typed before opening the picker.
            if (*c.author)
                Hands::typeInto(f.field(Item::Author1), QString::fromUtf8(c.author));
            QStringList listed;
            pick(f, "btnTitleReference", [&](TfrmReference* p) {
                listed = rowsOf(p);
                Hands::click(p->btnCancel);
            });
            QCOMPARE(listed, c.listed);
            // Cancel must leave the title field as it was, which is empty.
            QCOMPARE(f.form()->fieldText(Item::Title), QString());
        }
    }

    void otherAuthorsListEachLineAndAppendThePick()
    {
        Fixture f;
        Hands::typeInto(f.field(Item::OtherAuthor), QStringLiteral("既存"));
        QStringList listed;
        // One row is listed per other author. 高橋 comes from the second record, and 佐藤 and 鈴木 come
        // from splitting the first record's 佐藤$$鈴木.
        pick(f, "btnOtherAuthorReferencd", [&](TfrmReference* p) {
            listed = rowsOf(p);
            QListWidgetItem* row = p->ListBoxReference->findItems(QStringLiteral("鈴木"), Qt::MatchExactly).front();
            const QRect at = p->ListBoxReference->visualItemRect(row);
            // A double-click: a click, then the second press that doubles it.
            QTest::mouseClick(p->ListBoxReference->viewport(), Qt::LeftButton, {}, at.center());
            QTest::mouseDClick(p->ListBoxReference->viewport(), Qt::LeftButton, {}, at.center());
        });
        QCOMPARE(listed, QStringList({"高橋", "佐藤", "鈴木"}));
        // The pick is appended after the existing text, with CRLF line ends: "既存" becomes
        // "既存\r\n鈴木\r\n".
        QCOMPARE(f.form()->fieldText(Item::OtherAuthor), QStringLiteral("既存\r\n鈴木\r\n"));
    }

    void findListsLinesContainingTheTextWhateverItsCase()
    {
        Fixture f;
        QStringList found;
        // Typing "abc" finds Abc入門 even though the case differs. Clicking the row and then OK
        // fills both the title and its kana.
        pick(f, "btnTitleReference", [&](TfrmReference* p) {
            Hands::click(p->txtFind);
            Hands::type(QStringLiteral("abc"));
            Hands::key(Qt::Key_Return);
            QVERIFY(p->isVisible());  // Enter in the find box finds, it does not close
            found = rowsOf(p);
            // The click selects the one found row, so OK has something to take.
            Hands::click(p->ListBoxReference);
            Hands::click(p->btnOK);
        });
        QCOMPARE(found, QStringList({"Abc入門"}));
        QCOMPARE(f.form()->fieldText(Item::Title), QStringLiteral("Abc入門"));
        QCOMPARE(f.form()->fieldText(Item::TitleKana), QStringLiteral("ｴｰﾋﾞｰｼｰ"));
    }

    void labelPickFillsPublisherAndSizeOnlyWhenEmpty()
    {
        // Size is typed as 新書 first. The label pick must then fill the empty publisher and keep
        // the size as typed.
        Fixture f;
        Hands::typeInto(f.field(Item::Size), QStringLiteral("新書"));
        // Return takes the first row, 青文庫, which is the only label in the collection.
        pick(f, "btnLabelReference", [&](TfrmReference*) { Hands::key(Qt::Key_Return); });
        QCOMPARE(f.form()->fieldText(Item::Labels), QStringLiteral("青文庫"));
        QCOMPARE(f.form()->fieldText(Item::Publication), QStringLiteral("青社"));
        QCOMPARE(f.form()->fieldText(Item::Size), QStringLiteral("新書"));
    }

    void anEmptyCollectionHasNothingToPick()
    {
        // The data file holds only a CRLF. Clicking reference then gives one message, and no
        // picker opens.
        Fixture f{QStringList()};
        Hands::click(f.button("btnKindReference"));
        QCOMPARE(f.messages.texts(), QStringList({"参照できるデータがありません"}));
    }

    void codeBoxShowsItsNamesAndFillsKindAndSize()
    {
        struct Case {
            const char* code;
            QStringList labels;
            const char* kind;
            const char* size;
        };
        // A four-character code fills all three labels, with one name for each part. X has no
        // entry in the first table, so its label stays empty. A three-character code shows dashes
        // in all three labels and fills nothing. Kind takes the third label and Size takes the
        // second.
        const Case cases[] = {
            {"0193", {"一般", "文庫", "日本文学、小説・物語"}, "日本文学、小説・物語", "文庫"},
            {"X193", {"", "文庫", "日本文学、小説・物語"}, "日本文学、小説・物語", "文庫"},
            {"019", {"-----", "-----", "-----"}, "", ""},
        };
        for (const Case& c : cases) {
            Fixture f;
            Hands::typeInto(f.field(Item::KindCD), QString::fromLatin1(c.code));
            // Tab leaves the code box, which is when the labels and the fields update.
            Hands::key(Qt::Key_Tab);
            const QStringList labels = {f.form()->lblCD[0]->text(), f.form()->lblCD[1]->text(),
                                        f.form()->lblCD[2]->text()};
            QCOMPARE(labels, c.labels);
            QCOMPARE(f.form()->fieldText(Item::Kind), QString::fromUtf8(c.kind));
            QCOMPARE(f.form()->fieldText(Item::Size), QString::fromUtf8(c.size));
        }
        // With KindOutSet=0 the labels still appear, but Kind is not filled in.
        Fixture off(kCollection, QStringLiteral("[Entry]\r\nKindOutSet=0\r\n"));
        Hands::typeInto(off.field(Item::KindCD), QStringLiteral("0193"));
        Hands::key(Qt::Key_Tab);
        QCOMPARE(off.form()->lblCD[1]->text(), QStringLiteral("文庫"));
        QCOMPARE(off.form()->fieldText(Item::Kind), QString());
    }

    void tableDialogRewritesMissingFilesAndSavesWhatIsTyped()
    {
        Fixture f;
        const QString code0 = f.home.path("data/Code0.ini");
        // With Code0.ini removed, the table dialog must write it again from its defaults.
        QFile::remove(code0);
        Hands::typeInto(f.field(Item::KindCD), QStringLiteral("X193"));
        Hands::key(Qt::Key_Tab);
        QCOMPARE(f.form()->lblCD[0]->text(), QString());
        QString caption;
        whenShown<TfrmKindCodeRevision>([&](TfrmKindCodeRevision* d) {
            caption = d->windowTitle();
            QTRY_COMPARE(QApplication::focusWidget(), d->txtKind1);
            // The editor shows the table with \n line ends, while the file it writes uses \r\n.
            QVERIFY(d->txtKind1->toPlainText().startsWith(QStringLiteral("[Code1]\n0=一般\n")));
            d->txtKind1->moveCursor(QTextCursor::End);
            Hands::type(QStringLiteral("X="));
            Hands::type(QStringLiteral("特選"));
            Hands::click(d->findChild<QPushButton*>(QStringLiteral("btnOK")));
        });
        Hands::click(f.button("btnKindCodeRevision"));
        QCOMPARE(caption, QStringLiteral("分類コード修正"));
        for (const char* file : {"data/Code1.ini", "data/Code2.ini"})
            QVERIFY(QFile::exists(f.home.path(file)));
        const QString written = decodeText(readFile(code0));
        QVERIFY(written.contains(QStringLiteral("\r\n9=雑誌扱い\r\n")));
        // The typed X=特選 ends the file, and the code box label for X193 then shows 特選.
        QVERIFY(written.endsWith(QStringLiteral("X=特選")));
        QCOMPARE(f.form()->lblCD[0]->text(), QStringLiteral("特選"));

        // Cancel writes nothing.
        const QByteArray before = readFile(code0);
        whenShown<TfrmKindCodeRevision>([&](TfrmKindCodeRevision* d) {
            QTRY_COMPARE(QApplication::focusWidget(), d->txtKind1);
            Hands::type(QStringLiteral("Y="));
            Hands::type(QStringLiteral("変更"));
            // Escape cancels the dialog, so the file bytes must stay exactly as they were, and no
            // message is shown.
            Hands::key(Qt::Key_Escape);
        });
        f.window->actions().mnuMainCodeSet->trigger();
        QCOMPARE(readFile(code0), before);
        QVERIFY(f.messages.texts().isEmpty());
    }

    void bulkRevisionPicksTheChosenItemsValues()
    {
        Fixture f;
        // The entry form is closed first. The bulk revision dialog is then opened directly through
        // the main window's handler.
        f.form()->close();
        bool shown = false;
        whenShown<ItemRevisionDialog>([&](ItemRevisionDialog* d) {
            QVERIFY(d->btnItemReference->isEnabled());
            // Choosing 発行所 makes the reference button list the publishers in the collection. Only
            // 青社 is listed, because only one record has a publisher, and Return copies it into
            // txtRevision.
            d->cboItem01->setCurrentIndex(d->cboItem01->findText(QStringLiteral("発行所")));
            QStringList listed;
            QString caption;
            whenShown<TfrmReference>([&](TfrmReference* p) {
                listed = rowsOf(p);
                caption = p->windowTitle();
                QTRY_COMPARE(QApplication::focusWidget(), p->ListBoxReference);
                Hands::key(Qt::Key_Return);
            });
            Hands::click(d->btnItemReference);
            QCOMPARE(caption, QStringLiteral("参照"));
            QCOMPARE(listed, QStringList({"青社"}));
            QCOMPARE(d->txtRevision->text(), QStringLiteral("青社"));
            shown = true;
            d->reject();
        });
        f.window->mnuMainBaseAllRevisionClick();
        QVERIFY(shown);
        // The picker's size is saved under keys named after txtRevision, not the entry form's
        // fields.
        QVERIFY(hasSetting(f.home, "RePosition", "txtRevision_Width"));
    }
};

QUILLERY_GUI_TEST_MAIN(ReferenceTest)
#include "reference_test.moc"
