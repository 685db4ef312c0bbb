// The search page driven as a user drives it: typing into the focused boxes,
// clicking the buttons, deleting from the find list, the "/f" start, and
// printing what was found.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/status_panels.h"
#include "browse/category_browser.h"
#include "browse/row_list_model.h"
#include "browse/thumbnail_list.h"
#include "collection/item_text.h"
#include "exchange/print_preview_dialog.h"
#include "gui_test_support.h"
#include "search/search_commands.h"
#include "search/search_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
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
    QWidget* printButton() const
    {
        auto* bar = findList()->parentWidget()->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
        return bar->widgetForAction(pages()->TBtnPrint);
    }
    QStringList fileLines() const
    {
        const QByteArray bytes = readFile(home.path("data/BaseData.dat")).mid(2);  // after the byte-order mark
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                                bytes.size() / 2);
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// Answers the print preview once `press` opens it: "印刷" to a PDF file (as
// after choosing output to a file in the printer set-up), the file named in
// the file dialog. Returns the print lines below the separator line, once
// the PDF was found to hold every row the preview showed (a line wider than
// the page as its strips).
QStringList printToPdf(const std::function<void()>& press)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("検索結果.pdf"));
    QStringList printLines, shownRows;
    whenShown<TfrmPrintPreview>([&](TfrmPrintPreview* preview) {
        printLines = preview->printLines();
        shownRows = preview->previewRowsShown();
        preview->printer().setOutputFormat(QPrinter::PdfFormat);
        preview->printer().setOutputFileName(QString());
        answerFileDialog(pdf, 0);
        QTest::mouseClick(preview->BtnPrint, Qt::LeftButton);
    });
    press();
    QPdfDocument document;
    if (document.load(pdf) != QPdfDocument::Error::None)
        return {QStringLiteral("no PDF")};
    QString text;
    for (int p = 0; p < document.pageCount(); ++p)
        text += document.getAllText(p).text() + u'\n';
    // The PDF names some ideographs by their radical's code point: the
    // compatibility form folds them back (and "…" into "...").
    text = text.normalized(QString::NormalizationForm_KC);
    for (const QString& row : std::as_const(shownRows)) {
        const QString squeezed = row.simplified().normalized(QString::NormalizationForm_KC);
        if (!text.contains(squeezed))
            return {QStringLiteral("not on paper: ") + squeezed};
    }
    QStringList lines;
    for (const QString& line : std::as_const(printLines))
        lines.append(line.normalized(QString::NormalizationForm_KC).trimmed());
    const qsizetype separator = lines.indexOf(QRegularExpression(QStringLiteral("^-{10,}$")));
    return separator < 0 ? QStringList{QStringLiteral("no separator line")} : lines.mid(separator + 1);
}

// Each printed row begins with the code the list shows (cut to the column's
// print width), followed by the next column, and holds the title.
void comparePrintedRows(const QStringList& printed, const QList<std::pair<QString, QString>>& expected)
{
    QCOMPARE(printed.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QRegularExpression code(u'^' + QRegularExpression::escape(expected[i].first) + QStringLiteral("(?![0-9])"));
        QVERIFY2(code.match(printed[i]).hasMatch(), qPrintable(printed[i]));
        QVERIFY2(printed[i].contains(expected[i].second), qPrintable(printed[i]));
    }
}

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
    void printButtonFollowsTheFindList();
    void printButtonPrintsTheTypedSearchsResult();
    void printingAfterATreeNodeWasSelectedPrintsTheFindList();
};

void SearchTest::detailedSearchFromTypedCriteriaAndClear()
{
    Fixture f;
    f.showSearchPage();
    SearchPage* p = f.page();
    QCOMPARE(p->comPurachase->count(), 2);  // 購入, 未購入
    QCOMPARE(p->comKind->findText(QStringLiteral("漫画")) >= 0, true);
    QCOMPARE(p->comDateSelect->itemText(0), QStringLiteral("発売日が過ぎた本"));

    // Ctrl+F leaves the cursor in the first box.
    QTRY_VERIFY(p->txtTitle->hasFocus());
    Fixture::typeText(QStringLiteral("abc"));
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

void SearchTest::printButtonFollowsTheFindList()
{
    Fixture f;
    f.showSearchPage();
    QAction* print = f.pages()->TBtnPrint;
    QAction* menu = f.window->actions().mnuMainPrint;
    QCOMPARE(f.printButton()->accessibleName(), QStringLiteral("印刷"));
    QVERIFY(!print->isEnabled());
    QVERIFY(!menu->isEnabled());
    f.typeInto(f.page()->txtTitle, QStringLiteral("伝説\n"));
    QVERIFY(print->isEnabled());
    QVERIFY(menu->isEnabled());

    // Thumbnails have no columns to print.
    f.window->actions().findView[1]->trigger();
    QVERIFY(!print->isEnabled());
    QVERIFY(!menu->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->findThumbnails()->pass().isRunning(), 20000);
    f.window->actions().findView[4]->trigger();
    QVERIFY(print->isEnabled());
    QVERIFY(menu->isEnabled());

    // Nothing found, a clear, or a deletion elsewhere emptying the list.
    f.typeInto(f.page()->txtTitle, QStringLiteral("無い\n"));  // 伝説無い
    QVERIFY(!print->isEnabled());
    QTest::mouseClick(f.page()->btnFindClear, Qt::LeftButton);
    f.typeInto(f.page()->txtTitle, QStringLiteral("abc\n"));
    QVERIFY(print->isEnabled());
    QTest::mouseClick(f.page()->btnFindClear, Qt::LeftButton);
    QVERIFY(!print->isEnabled());
    QVERIFY(!menu->isEnabled());
    f.typeInto(f.page()->txtTitle, QStringLiteral("abc\n"));
    f.window->actions().mnuMainRefresh->trigger();  // the reload empties the find list
    QCOMPARE(f.findList()->model()->rowCount(), 0);
    QVERIFY(!print->isEnabled());
    QVERIFY(!menu->isEnabled());
}

void SearchTest::printButtonPrintsTheTypedSearchsResult()
{
    Fixture f;
    f.showSearchPage();
    f.typeInto(f.page()->txtAllKeyword, QStringLiteral("小説\n"));
    QCOMPARE(f.foundTitles(), (QStringList{"伝説1", "伝説2", "伝説3"}));
    const QStringList printed = printToPdf([&] { QTest::mouseClick(f.printButton(), Qt::LeftButton); });
    // In the list's order (by code); the code column is wide enough for a
    // hyphenated ISBN-13.
    comparePrintedRows(printed, {{"978-4-00-000000-1", "伝説"}, {"9784000000003", "伝説"}, {"9784000000004", "伝説"}});
    QVERIFY(f.messages.texts().isEmpty());
}

void SearchTest::printingAfterATreeNodeWasSelectedPrintsTheFindList()
{
    Fixture f;
    // A category and one of its titles selected: the detail list is full.
    QTreeView* tree = f.pages()->TreeViewKategorie;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(0, 0)).center());
    QTreeView* titles = f.pages()->ListViewBase;
    QTRY_VERIFY(titles->model()->rowCount() > 0);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, titles->visualRect(titles->model()->index(0, 1)).center());
    QTRY_VERIFY(f.pages()->ListViewDetails->model()->rowCount() > 0);

    f.showSearchPage();
    f.typeInto(f.page()->txtAllKeyword, QStringLiteral("漫画\n"));
    QCOMPARE(f.foundTitles(), (QStringList{"ABC", "ＡＢＣ"}));
    // The print button is reached from the find list with Tab and pressed
    // with the space bar.
    QTreeView* list = f.findList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    QTRY_VERIFY(list->hasFocus());
    for (int tabs = 0; tabs < 5 && QApplication::focusWidget() != f.printButton(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.printButton());
    const QStringList printed = printToPdf([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); });
    comparePrintedRows(printed, {{"9784000000005", "ABC"}, {"9784000000006", "ABC"}});
}

QUILLERY_GUI_TEST_MAIN(SearchTest)
#include "search_test.moc"
