// The search page driven as a user drives it: typing into the focused boxes,
// clicking the buttons, deleting from the find list, and the "/f" start.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/status_panels.h"
#include "browse/category_browser.h"
#include "browse/row_list_model.h"
#include "collection/item_text.h"
#include "gui_test_support.h"
#include "search/search_commands.h"
#include "search/search_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

QString line(const QMap<int, QString>& fields)
{
    QStringList columns(71);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        columns[it.key() - 1] = it.value();
    return columns.join(u',');
}

// Five volumes: three of 伝説 (one not bought), ABC and its full-width twin.
QString collection()
{
    return QStringList{
        line({{1, "9784000000003"}, {2, "伝説"}, {5, "2"}, {12, "小説"}, {21, "購入"}, {22, "1000"}, {23, "税込"}}),
        line({{1, "978-4-00-000000-1"}, {2, "伝説"}, {5, "1"}, {12, "小説"}, {21, "購入"}, {22, "800"}, {23, "税込"}}),
        line({{1, "9784000000004"}, {2, "伝説"}, {5, "3"}, {12, "小説"}, {21, "未購入"}, {22, "900"},
              {33, "2020"}, {34, "04"}, {35, "01"}}),
        line({{1, "9784000000005"}, {2, "ABC"}, {12, "漫画"}}),
        line({{1, "9784000000006"}, {2, "ＡＢＣ"}, {12, "漫画"}}),
    }.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

struct Fixture {
    ProgramHome home;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    explicit Fixture(const QStringList& arguments = {QStringLiteral("quillery")})
    {
        home.writeText(QStringLiteral("data/BaseData.dat"), collection());
        window = std::make_unique<MainWindow>(messages, arguments);
        window->resize(1100, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    SearchPage* page() const { return window->search()->page(); }
    MainPages* pages() const { return window->pages(); }
    QTreeView* findList() const { return pages()->ListViewFind; }
    QStringList foundTitles() const
    {
        QStringList titles;
        for (int record : window->browser()->findModel()->rows())
            titles << ItemText(window->store().table(), Item::Title, record, ItemForm::Display)
                          + ItemText(window->store().table(), Item::Volume, record, ItemForm::Display);
        return titles;
    }
    // Clicks into a box and types, as a user does.
    void typeInto(QWidget* box, const QString& text) const
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->hasFocus());
        typeText(text);
    }
    // Key presses on the focused widget; a Japanese character comes as the
    // text of its key press, as an input method commits it.
    static void typeText(const QString& text)
    {
        for (QChar c : text) {
            QWidget* focused = QApplication::focusWidget();
            if (c == u'\n')
                QTest::keyClick(focused, Qt::Key_Return);
            else if (c.unicode() < 128)
                QTest::keyClick(focused, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void showSearchPage() const
    {
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(pages()->currentWidget(), pages()->TabSheetFind);
    }
    QStringList fileLines() const
    {
        const QByteArray bytes = readFile(home.path("data/BaseData.dat")).mid(2);  // after the byte-order mark
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                                bytes.size() / 2);
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

}  // namespace

class SearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detailedSearchFromTypedCriteriaAndClear();
    void dateBoxesAndTheReleasedBooksPreset();
    void codeSearchFromTheTypedList();
    void deletingFromTheFindListRunsTheSearchAgain();
    void deletingTitlesEmptiesTheFindList();
    void startWithCodesRunsTheCodeSearch();
    void everyFieldHasAName();
};

void SearchTest::detailedSearchFromTypedCriteriaAndClear()
{
    Fixture f;
    f.showSearchPage();
    SearchPage* p = f.page();
    QCOMPARE(p->comPurachase->count(), 2);  // 購入, 未購入
    QCOMPARE(p->comKind->findText(QStringLiteral("漫画")) >= 0, true);
    QCOMPARE(p->comDateSelect->itemText(0), QStringLiteral("発売日が過ぎた本"));

    f.typeInto(p->txtTitle, QStringLiteral("abc"));
    QTest::mouseClick(p->btnFindDetails, Qt::LeftButton);
    QCOMPARE(f.foundTitles(), QStringList{QStringLiteral("ABC")});  // not the full-width twin
    QCOMPARE(f.window->panels()->panelText(5), QStringLiteral(" 【検索結果】　1冊　0円"));
    QVERIFY(f.pages()->TBtnExport->isEnabled());
    QVERIFY(f.window->actions().mnuMainExport->isEnabled());

    // Keywords in OR mode with the title; Enter in a box searches.
    f.typeInto(p->txtAllKeyword, QStringLiteral("説　小"));
    QTest::mouseClick(p->rdoOR, Qt::LeftButton);
    f.typeInto(p->txtAllKeyword, QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.foundTitles(), (QStringList{"伝説1", "伝説2", "伝説3", "ABC"}));  // find sort: by code
    QCOMPARE(f.window->panels()->panelText(5), QStringLiteral(" 【検索結果】　4冊　1,800円"));

    QTest::mouseClick(p->btnFindClear, Qt::LeftButton);
    QVERIFY(p->txtTitle->text().isEmpty());
    QVERIFY(p->txtAllKeyword->text().isEmpty());
    QCOMPARE(f.findList()->model()->rowCount(), 0);
    QVERIFY(!f.pages()->TBtnExport->isEnabled());
    QVERIFY(!f.window->actions().mnuMainExport->isEnabled());
}

void SearchTest::dateBoxesAndTheReleasedBooksPreset()
{
    Fixture f;
    f.showSearchPage();
    SearchPage* p = f.page();
    // A full box hands the cursor on.
    f.typeInto(p->txtStartYear, QStringLiteral("2001"));
    QTRY_VERIFY(p->txtStartMonth->hasFocus());
    Fixture::typeText(QStringLiteral("04"));
    QTRY_VERIFY(p->txtstartDay->hasFocus());
    QTest::mouseClick(p->btnFindClear, Qt::LeftButton);

    // The preset, chosen from the keyboard.
    p->comDateSelect->setFocus();
    QTest::keyClick(p->comDateSelect, Qt::Key_Home);
    QCOMPARE(p->comDateSelect->currentText(), QStringLiteral("発売予定日"));
    QCOMPARE(p->comPurachase->currentText(), QStringLiteral("未購入"));
    const QDate today = QDate::currentDate();
    QCOMPARE(p->txtStartYear->text(), QString::number(today.year() - 10));
    QCOMPARE(p->txtEndDay->text(), today.toString(QStringLiteral("dd")));
    QTest::mouseClick(p->btnFindDetails, Qt::LeftButton);
    QCOMPARE(f.foundTitles(), QStringList{QStringLiteral("伝説3")});
}

void SearchTest::codeSearchFromTheTypedList()
{
    Fixture f;
    f.showSearchPage();
    f.pages()->findPages->setCurrentWidget(f.pages()->TabSheetFindISBN);
    SearchPage* p = f.page();
    QCOMPARE(f.pages()->findPages->tabText(1), QStringLiteral("ISBN"));
    // "*" and "+" become "X" as they are typed.
    f.typeInto(p->txtISBNs, QStringLiteral("97840000*+"));
    QCOMPARE(p->txtISBNs->toPlainText(), QStringLiteral("97840000XX"));
    QTest::mouseClick(p->btnFindISBNClear, Qt::LeftButton);
    f.typeInto(p->txtISBNs, QStringLiteral("9784000000003\n9784000000001\n978-4-00-000000-1\n"));
    QTest::mouseClick(p->btnFindISBN, Qt::LeftButton);
    QCOMPARE(f.foundTitles(), (QStringList{"伝説1", "伝説1", "伝説2"}));
    QCOMPARE(f.window->panels()->panelText(4), QStringLiteral("【検索結果】　3冊　2,600円"));
    QVERIFY(p->btnFindISBN->isEnabled());
}

void SearchTest::deletingFromTheFindListRunsTheSearchAgain()
{
    Fixture f;
    f.showSearchPage();
    f.typeInto(f.page()->txtTitle, QStringLiteral("伝説"));
    QTest::mouseClick(f.page()->btnFindDetails, Qt::LeftButton);
    QCOMPARE(f.foundTitles(), (QStringList{"伝説1", "伝説2", "伝説3"}));
    QTreeView* list = f.findList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 1)).center());
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("削除します。よろしいですか。")});
    QCOMPARE(f.fileLines().size(), 4);
    // The search ran again over the table as it is now.
    QCOMPARE(f.foundTitles(), (QStringList{"伝説1", "伝説3"}));
}

void SearchTest::deletingTitlesEmptiesTheFindList()
{
    Fixture f;
    f.showSearchPage();
    f.typeInto(f.page()->txtTitle, QStringLiteral("abc"));
    QTest::mouseClick(f.page()->btnFindDetails, Qt::LeftButton);
    QCOMPARE(f.findList()->model()->rowCount(), 1);
    CategoryBrowser* browser = f.window->browser();
    f.pages()->setCurrentWidget(f.pages()->TabSheetKategorie);
    browser->clickNode(browser->tree().roots.front());
    QTreeView* titles = f.pages()->ListViewBase;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      titles->visualRect(titles->model()->index(0, 1)).center());
    QTRY_VERIFY(titles->hasFocus());
    QTest::keyClick(titles, Qt::Key_Delete);
    QVERIFY(f.fileLines().size() < 5);
    QCOMPARE(f.findList()->model()->rowCount(), 0);
    QVERIFY(!f.pages()->TBtnExport->isEnabled());
}

void SearchTest::startWithCodesRunsTheCodeSearch()
{
    Fixture f({QStringLiteral("quillery"), QStringLiteral("/f"),
               QStringLiteral("isbn=9784000000004isbn=\r\n9784000000005")});
    QCOMPARE(f.pages()->currentWidget(), f.pages()->TabSheetFind);
    QCOMPARE(f.pages()->findPages->currentWidget(), f.pages()->TabSheetFindISBN);
    QCOMPARE(f.foundTitles(), (QStringList{"伝説3", "ABC"}));
}

void SearchTest::everyFieldHasAName()
{
    Fixture f;
    f.showSearchPage();
    // A field is named by the label whose buddy it is, or by a name of its own.
    QSet<QWidget*> named;
    for (QLabel* label : f.pages()->TabSheetFind->findChildren<QLabel*>())
        if (label->buddy() && !label->text().isEmpty())
            named.insert(label->buddy());
    const QList<QWidget*> fields = f.pages()->TabSheetFind->findChildren<QWidget*>();
    for (QWidget* field : fields) {
        const bool isField = qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)
                          || qobject_cast<QPlainTextEdit*>(field);
        if (!isField || qobject_cast<QComboBox*>(field->parentWidget()))  // a list's own edit line
            continue;
        QVERIFY2(named.contains(field) || !field->accessibleName().isEmpty(), qPrintable(field->objectName()));
    }
}

QUILLERY_GUI_TEST_MAIN(SearchTest)
#include "search_test.moc"
