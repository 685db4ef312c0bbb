// The bulk revision, the data sort and the undo driven from the main window
// as a user drives them: a title clicked in the title list, items chosen and
// values typed with the keyboard, and what ends up in BaseData.dat.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "browse/row_list_model.h"
#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "entry/data_sort_dialog.h"
#include "entry/item_revision_dialog.h"
#include "gui_test_support.h"

#include "browse/thumbnail_list.h"
#include "io/text_codec.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

class ScriptedMessages : public UserMessages {
public:
    QStringList texts;
    MessageAnswer show(MessageKind, const QString& text, MessageButtons buttons) override
    {
        texts << text;
        return affirmativeAnswer(buttons);
    }
};

QString volume(const QString& title, const QString& vol, const QString& publisher)
{
    std::array<QString, kLastItem + 1> f;
    f[Item::Title] = title;
    f[Item::Volume] = vol;
    f[Item::Publication] = publisher;
    f[Item::Kind] = QStringLiteral("小説");
    f[Item::FirstY] = QStringLiteral("1999");
    f[Item::FirstM] = QStringLiteral("12");
    f[Item::FirstD] = QStringLiteral("31");
    return recordLineFromFields(f);
}

// Records 0 and 2 are the two volumes of the title "う".
const QStringList kVolumes = {volume("う", "1", "P2"), volume("い", "1", "P1"), volume("う", "2", "P2"),
                              volume("あ", "1", "P1")};

struct Fixture {
    ProgramHome home;
    ScriptedMessages messages;
    std::unique_ptr<MainWindow> window;

    Fixture()
    {
        home.writeText(QStringLiteral("data/BaseData.dat"), kVolumes.join(QStringLiteral("\r\n")) + "\r\n");
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QString collectionPath() const { return home.path(QStringLiteral("data/BaseData.dat")); }
    QList<QStringList> fileRecords() const
    {
        QList<QStringList> out;
        const QString text = decodeText(readFile(collectionPath()));
        for (QStringView line : splitLines(text))
            if (!line.isEmpty())
                out << splitCommaText(line);
        return out;
    }
    QString fileItem(int record, int item) const { return fileRecords().value(record).value(item - 1); }
    // A real click on the title row of `record` (the first volume of a title).
    void clickTitleOf(int record) const
    {
        CategoryBrowser* browser = window->browser();
        browser->clickNode(browser->tree().roots.front());
        const std::vector<int>& rows = browser->titleRows().rows;
        const int row = int(std::find(rows.begin(), rows.end(), record) - rows.begin());
        QTreeView* list = window->pages()->ListViewBase;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 1)).center());
    }
};

// Keys for whatever has the focus, as a keyboard sends them.
void typeText(const QString& text)
{
    for (QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        if (c.unicode() < 0x80)
            QTest::keyClick(focused, char(c.unicode()));
        else  // a character the keyboard types through the input method
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
// Picks the row of the focused box that starts with `text` by typing it, as
// a user does after a pause that ends the previous search.
void chooseByTyping(const QString& text)
{
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeText(text);
}
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class ReviseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bulkRevisionChangesEveryVolumeOfTheSelectedTitleAndUndoRestores();
    void dataSortRewritesTheFileAndRemembersTheKeys();
    void listPopupsOpenTheBulkRevision();
};

void ReviseTest::bulkRevisionChangesEveryVolumeOfTheSelectedTitleAndUndoRestores()
{
    Fixture f;
    const QByteArray before = readFile(f.collectionPath());
    const MainActions& a = f.window->actions();
    QVERIFY(!a.mnuMainUndo->isEnabled());
    QVERIFY(!a.mnuMainItemRevision->isEnabled());
    f.clickTitleOf(0);
    QCOMPARE(f.window->browser()->activeList(), QStringLiteral("ListViewBase"));
    QVERIFY(a.mnuMainItemRevision->isEnabled());

    bool ran = false;
    whenShown<ItemRevisionDialog>([&](ItemRevisionDialog* dialog) {
        ran = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("データ項目別一括修正"));
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), dialog->cboItem01);
        QVERIFY(dialog->btnItemReference->isEnabled());

        // No item chosen yet.
        press(Qt::Key_Return);
        QCOMPARE(f.messages.texts.takeLast(), QStringLiteral("すべての項目を設定してください"));

        // シリーズ を 上巻,下巻 に修正: both volumes of the title, stored as typed.
        chooseByTyping(QStringLiteral("シリーズ"));
        QCOMPARE(dialog->cboItem01->currentText(), QStringLiteral("シリーズ"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->txtRevision);
        typeText(QStringLiteral("上巻,下巻"));
        press(Qt::Key_Return);
        QCOMPARE(f.messages.texts, (QStringList{QStringLiteral("一括修正を行います。よろしいですか。"),
                                                QStringLiteral("完了しました")}));
        QVERIFY(dialog->isVisible());  // stays open for the next change
        QCOMPARE(f.fileItem(0, Item::Series), QStringLiteral("上巻,下巻"));
        QCOMPARE(f.fileItem(2, Item::Series), QStringLiteral("上巻,下巻"));
        QCOMPARE(f.fileItem(1, Item::Series), QString());
        QCOMPARE(f.fileItem(3, Item::Series), QString());
        QVERIFY(decodeText(readFile(f.collectionPath())).contains(QStringLiteral(",\"上巻,下巻\",")));
        QVERIFY(a.mnuMainUndo->isEnabled());

        // The processed title left the list: nothing is selected any more.
        f.messages.texts.clear();
        QCOMPARE(QApplication::focusWidget(), dialog->cboItem01);
        chooseByTyping(QStringLiteral("初版発行日"));
        QCOMPARE(dialog->cboItem01->currentText(), QStringLiteral("初版発行日"));
        press(Qt::Key_Tab);
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("2000/01/01"));
        QCOMPARE(dialog->txtRevision->text(), QStringLiteral("2000/01/01"));
        press(Qt::Key_Return);
        QCOMPARE(f.messages.texts, QStringList{QStringLiteral("一覧より選択してください")});
        QCOMPARE(f.fileItem(0, Item::FirstY), QStringLiteral("1999"));

        // Prices take digits only (and Backspace).
        QCOMPARE(QApplication::focusWidget(), dialog->txtRevision);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), dialog->cboItem01);
        chooseByTyping(QStringLiteral("定価"));
        QCOMPARE(dialog->cboItem01->currentText(), QStringLiteral("定価"));
        press(Qt::Key_Tab);
        typeText(QStringLiteral("1a2x3"));
        press(Qt::Key_Backspace);
        typeText(QStringLiteral("4"));
        QCOMPARE(dialog->txtRevision->text(), QStringLiteral("124"));

        // Exchange: a date leaves only dates as partners.
        QTest::mouseClick(dialog->rbtnExchange, Qt::LeftButton);
        QVERIFY(dialog->cboItem02->isVisible());
        QVERIFY(!dialog->txtRevision->isVisible());
        QCOMPARE(dialog->cboItem01->currentIndex(), -1);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->cboItem01);
        chooseByTyping(QStringLiteral("初版発行日"));
        QCOMPARE(dialog->cboItem02->count(), 10);
        QCOMPARE(dialog->cboItem02->itemText(0), QStringLiteral("初版発行日"));
        press(Qt::Key_Escape);
    });
    a.mnuMainItemRevision->trigger();
    QVERIFY(ran);
    // The refresh at the close selects the title again.
    QCOMPARE(f.window->browser()->selectedRecordsOf(QStringLiteral("ListViewBase")), std::vector<int>{0});
    QCOMPARE(f.window->browser()->detailModel()->rowCount(), 2);

    QVERIFY(f.window->browser()->titleRows().rows.size() == 3);
    f.messages.texts.clear();
    // Ctrl+Z in the main window is the undo command. (A window manager gives
    // the window the keyboard back after the dialog; offscreen has none.)
    f.window->activateWindow();
    QTRY_VERIFY(f.window->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("一括修正前の状態に戻します。よろしいですか。")});
    QCOMPARE(readFile(f.collectionPath()), before);
    QCOMPARE(f.window->store().table()[0].text(Item::Series).toString(), QString());
    QVERIFY(!a.mnuMainUndo->isEnabled());
}

void ReviseTest::dataSortRewritesTheFileAndRemembersTheKeys()
{
    Fixture f;
    f.clickTitleOf(0);
    bool ran = false;
    whenShown<DataSortDialog>([&](DataSortDialog* dialog) {
        ran = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("データ整列"));
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), dialog->comSort[0]);
        chooseByTyping(QStringLiteral("発行所"));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->rbtnUp[0]);  // the chosen direction of key 1
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->comSort[1]);
        chooseByTyping(QStringLiteral("タイトル"));
        QCOMPARE(dialog->comSort[1]->currentText(), QStringLiteral("タイトル"));
        QTest::mouseClick(dialog->rbtnDown[1], Qt::LeftButton);
        press(Qt::Key_Return);
    });
    f.window->actions().mnuMainDataSort->trigger();
    QVERIFY(ran);
    // Publisher ascending, title descending; the two volumes of "う" keep
    // their order.
    QStringList order;
    for (const QStringList& r : f.fileRecords())
        order << r.value(Item::Title - 1) + r.value(Item::Volume - 1);
    QCOMPARE(order, (QStringList{"い1", "あ1", "う1", "う2"}));
    QCOMPARE(f.window->store().table()[3].text(Item::Volume).toString(), QStringLiteral("2"));
    QVERIFY(f.messages.texts.isEmpty());
    const QString settings = decodeText(readFile(f.home.path(QStringLiteral("data/Setting.ini"))));
    QVERIFY2(settings.contains(QStringLiteral("[DataSort]\r\n1=13\r\nsort1=1\r\n2=2\r\nsort2=0\r\n3=0\r\n")),
             qPrintable(settings));

    // Reopened, the dialog shows the keys used last; cancelling writes nothing.
    const QByteArray sorted = readFile(f.collectionPath());
    ran = false;
    whenShown<DataSortDialog>([&](DataSortDialog* dialog) {
        ran = true;
        QCOMPARE(dialog->comSort[0]->currentText(), QStringLiteral("発行所"));
        QVERIFY(dialog->rbtnUp[0]->isChecked());
        QCOMPARE(dialog->comSort[1]->currentText(), QStringLiteral("タイトル"));
        QVERIFY(dialog->rbtnDown[1]->isChecked());
        QCOMPARE(dialog->comSort[2]->currentIndex(), -1);
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), dialog->comSort[0]);
        press(Qt::Key_Escape);
    });
    f.window->actions().mnuMainDataSort->trigger();
    QVERIFY(ran);
    QCOMPARE(readFile(f.collectionPath()), sorted);
}


// The title list's popup offers "項目一括修正", the detail list's "一括修正";
// both open the dialog for the rows the right press chose.
void ReviseTest::listPopupsOpenTheBulkRevision()
{
    Fixture f;
    f.window->detailThumbnails()->setMode(ListViewMode::PlainList);  // the detail list as a report
    f.clickTitleOf(0);
    struct Case {
        QTreeView* list;
        QString caption;
    };
    const Case cases[] = {{f.window->pages()->ListViewBase, QStringLiteral("項目一括修正")},
                          {f.window->pages()->ListViewDetails, QStringLiteral("一括修正")}};
    for (const Case& c : cases) {
        bool chosen = false;
        bool opened = false;
        whenShown<QMenu>([&](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (action->text() == c.caption && action->isEnabled()) {
                    chosen = true;
                    whenShown<ItemRevisionDialog>([&](ItemRevisionDialog* dialog) {
                        opened = true;
                        dialog->reject();
                    });
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        const QPoint at = c.list->visualRect(c.list->model()->index(0, 1)).center();
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(c.list->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(c.list->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, c.list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(c.list->viewport(), &request);
        QTRY_VERIFY(opened);
        QVERIFY(chosen);
    }
}

QUILLERY_GUI_TEST_MAIN(ReviseTest)
#include "revise_test.moc"
