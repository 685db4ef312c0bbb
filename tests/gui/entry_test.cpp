// The entry form driven as a user drives it: a title with three volumes,
// an edit, propagation of a grouped item, a deletion, closing with unsaved
// changes, and the invisible form of bulk registration; then with real
// clicks and keys in the main window on screen, a tree node selected: new
// titles from Insert, volumes saved and deleted under the node, the focus
// and long titles in the header.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "common/elided_label.h"
#include "common/message_boxes.h"
#include "entry/entry_form.h"
#include "entry/readings.h"
#include "gui_test_support.h"
#include "io/text_codec.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Records every message and answers from a script (then agrees), or shows
// it in a real message box.
class ScriptedMessages : public UserMessages {
public:
    QList<MessageAnswer> answers;
    QStringList texts;
    UserMessages* boxes = nullptr;
    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override
    {
        texts << text;
        if (boxes)
            return boxes->show(kind, text, buttons);
        return answers.isEmpty() ? affirmativeAnswer(buttons) : answers.takeFirst();
    }
};

// The text a user (or a screen reader) gets from a label: Qt reads a label it
// takes for rich text as markup.
QString readText(QWidget* label)
{
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    return read ? read->text(QAccessible::Name) : QString();
}

QString expectedLine(std::initializer_list<std::pair<int, QString>> values)
{
    std::array<QString, kLastItem + 1> f;
    f[Item::Purachase] = QStringLiteral("購入");
    f[Item::Tax1] = f[Item::Tax2] = QStringLiteral("0");
    f[Item::Read] = QStringLiteral("既読");
    f[Item::UKNO] = QStringLiteral("0");
    for (const auto& [item, text] : values)
        f[size_t(item)] = text;
    return recordLineFromFields(f, {.trimFields = true});
}

struct Fixture {
    ProgramHome home;
    ScriptedMessages messages;
    std::unique_ptr<MainWindow> window;

    explicit Fixture(const QString& folderSettings = {}, const QString& collection = {})
    {
        if (!collection.isEmpty())
            home.writeText(QStringLiteral("data/BaseData.dat"), collection);
        if (!folderSettings.isEmpty())
            home.writeText(QStringLiteral("data/Setting.ini"), folderSettings);
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
    }
    QStringList fileLines() const
    {
        const QString text = decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))));
        QStringList lines;
        for (QStringView line : splitLines(text))
            if (!line.isEmpty())
                lines << line.toString();
        return lines;
    }
    TfrmEntry* form() const { return window->entryForm(); }
    void type(int item, const QString& text) { form()->setFieldText(item, text); }
    QStringList volumeList() const
    {
        QStringList out;
        for (int row = 0; row < form()->ListVolume->count(); ++row)
            out << form()->ListVolume->item(row)->text();
        return out;
    }
};

// The user's hands: real mouse and key events, the keys going to whatever
// has the focus.
struct Hands {
    static void click(QWidget* widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    // Latin letters and digits are keys; Japanese text arrives as the input
    // method commits it.
    static void type(const QString& text)
    {
        qsizetype start = 0;
        while (start < text.size()) {
            const bool keys = text[start].unicode() < 0x80;
            qsizetype end = start;
            while (end < text.size() && (text[end].unicode() < 0x80) == keys)
                ++end;
            const QString run = text.mid(start, end - start);
            if (keys) {
                QTest::keyClicks(QApplication::focusWidget(), run);
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(run);
                QApplication::sendEvent(QApplication::focusWidget(), &commit);
            }
            start = end;
        }
    }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Clicks into a field, selects what it holds and types over it.
    static void retype(QWidget* field, const QString& text)
    {
        click(field);
        QCOMPARE(QApplication::focusWidget(), field);
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
};

// A collection of two categories (item 12) in the main window on screen,
// with the node of `kind` clicked.
struct ShownFixture : Fixture {
    ShownFixture(const QString& folderSettings, const QStringList& lines, const QString& kind)
        : Fixture(folderSettings, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
          original(fileLines())
    {
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the main window did not become active");
        clickNode(kind);
    }
    void clickNode(const QString& caption)
    {
        QTreeView* tree = window->pages()->TreeViewKategorie;
        const auto& roots = window->browser()->tree().roots;
        for (size_t row = 0; row < roots.size(); ++row)
            if (window->browser()->tree().nodes[size_t(roots[row])].caption == caption)
                Hands::click(tree->viewport(), tree->visualRect(tree->model()->index(int(row), 0)).center());
    }
    QString selectedNodeCaption() const
    {
        const int node = window->browser()->selectedNode();
        return node < 0 ? QString() : window->browser()->tree().nodes[size_t(node)].caption;
    }
    // Clicks the title row of `title`, then Enter opens the form on it.
    bool openTitle(const QString& title)
    {
        QTreeView* titles = window->pages()->ListViewBase;
        const std::vector<int>& rows = window->browser()->titleRows().rows;
        for (size_t row = 0; row < rows.size(); ++row)
            if (splitCommaText(fileLines().at(rows[row])).at(Item::Title - 1) == title)
                Hands::click(titles->viewport(),
                             titles->visualRect(titles->model()->index(int(row), 1)).center());
        Hands::key(Qt::Key_Return);
        return formTakesTheKeyboard();
    }
    bool pressInsert()
    {
        Hands::key(Qt::Key_Insert);
        return formTakesTheKeyboard();
    }
    bool formTakesTheKeyboard()
    {
        return form() && QTest::qWaitFor([this] { return QApplication::activeWindow() == form(); });
    }
    void clickVolume(const QString& volume)
    {
        const QList<QListWidgetItem*> found = form()->ListVolume->findItems(volume, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        Hands::click(form()->ListVolume->viewport(), form()->ListVolume->visualItemRect(found.front()).center());
    }
    void save() { Hands::click(form()->btnBaseSave); }
    QString field(int line, int item) const { return splitCommaText(fileLines().at(line)).at(item - 1); }

    QStringList original;  // the collection file before the test changed it
};

QString volumeLine(const char* title, const char* volume, const char* kind, const char* isbn = "")
{
    return expectedLine({{Item::ISBN, QString::fromLatin1(isbn)},
                         {Item::Title, QString::fromUtf8(title)},
                         {Item::Volume, QString::fromUtf8(volume)},
                         {Item::Kind, QString::fromUtf8(kind)}});
}

}  // namespace

class EntryFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleWithThreeVolumesEditPropagateDeleteAndClose();
    void newVolumeCarriesOverAndCancelStillClears();
    void visibleFormRefusesAnEmptyTitleInvisibleOneSavesIt();
    void deletingTheOnlyVolumeClosesTheForm();
    void mainWindowOpensAndDeletesFromItsLists();
    void newTitleFromInsertWithANodeSelectedKeepsItsVolumesTogether();
    void volumesSavedAndDeletedUnderASelectedNodeStayListed();
    void editingAVolumesTitleKeepsTheVolumeList();
    void longTitleIsCutInTheHeaderNotWideningTheForm();
    void storedValuesShowAsPlainText();
    void linkButtonOpensOnlyWebAddresses();
};

void EntryFormTest::titleWithThreeVolumesEditPropagateDeleteAndClose()
{
    Fixture f(QStringLiteral("[Entry]\r\nItemRevision=1\r\n"));
    f.window->actions().mnuMainNew->trigger();
    QVERIFY(f.form() && f.form()->isVisible());
    QCOMPARE(f.form()->windowTitle(), QStringLiteral("新規登録"));
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("-----"));
    QCOMPARE(f.form()->pages()->tabText(2), QStringLiteral("その他"));
    QVERIFY(!f.form()->btnDelete->isEnabled());

    f.type(Item::Title, QStringLiteral(" 星の本 "));
    f.type(Item::Author1, QStringLiteral("山田, \"太郎\""));
    f.form()->btnBaseSave->click();
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("0"));
    QCOMPARE(f.form()->PanelTitle01->text(), QStringLiteral("　星の本　山田, \"太郎\""));  // no volume part for the marker
    for (const char* volume : {"2", "3"}) {
        f.form()->btnVolumeNew->click();
        QCOMPARE(f.form()->fieldText(Item::Title), QStringLiteral("星の本"));  // grouped: carried over
        f.type(Item::Volume, QString::fromLatin1(volume));
        f.form()->btnBaseSave->click();
    }
    const QString author = QStringLiteral("山田， ”太郎”");
    QCOMPARE(f.fileLines(), (QStringList{
                                expectedLine({{Item::Title, "星の本"}, {Item::Volume, "ONLY ONE"}, {Item::Author1, author}}),
                                expectedLine({{Item::Title, "星の本"}, {Item::Volume, "2"}, {Item::Author1, author}}),
                                expectedLine({{Item::Title, "星の本"}, {Item::Volume, "3"}, {Item::Author1, author}})}));
    QCOMPARE(f.volumeList().size(), 3);
    QVERIFY(f.messages.texts.isEmpty());

    // Edit the second volume: only its line changes.
    f.form()->ListVolumeClick(f.volumeList().indexOf(QStringLiteral("2")));
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("1"));
    f.type(Item::Memo, QStringLiteral("一行目\n二行目"));
    f.type(Item::FirstY, QStringLiteral("h25"));
    f.form()->btnBaseSave->click();
    QCOMPARE(f.form()->fieldText(Item::FirstM), QStringLiteral("**"));
    QCOMPARE(f.fileLines().at(1), expectedLine({{Item::Title, "星の本"}, {Item::Volume, "2"}, {Item::Author1, author},
                                                {Item::Memo, "一行目$$二行目"}, {Item::FirstY, "2013"},
                                                {Item::FirstM, "**"}, {Item::FirstD, "**"}}));
    QCOMPARE(f.fileLines().at(0),
             expectedLine({{Item::Title, "星の本"}, {Item::Volume, "ONLY ONE"}, {Item::Author1, author}}));

    // A grouped item changed with ItemRevision on reaches every volume.
    f.type(Item::Author1, QStringLiteral("山田花子"));
    f.form()->btnBaseSave->click();
    for (const QString& line : f.fileLines())
        QCOMPARE(splitCommaText(line).at(Item::Author1 - 1), QStringLiteral("山田花子"));
    QCOMPARE(splitCommaText(f.fileLines().at(0)).at(Item::Memo - 1), QString());

    // Delete the third volume: the form waits for a further volume.
    f.form()->ListVolumeClick(f.volumeList().indexOf(QStringLiteral("3")));
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("2"));
    f.type(Item::Memo, QStringLiteral("削除する巻の編集"));  // goes with the volume: never saved elsewhere
    f.messages.texts.clear();
    f.form()->btnDelete->click();
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("削除します。よろしいですか。")});
    QCOMPARE(f.fileLines().size(), 2);
    QVERIFY(!f.fileLines().join(QString()).contains(QStringLiteral("削除する巻の編集")));
    QCOMPARE(f.form()->fieldText(Item::Memo), QString());
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("-----"));
    QCOMPARE(f.volumeList(), (QStringList{QStringLiteral("ONLY ONE"), QStringLiteral("2")}));
    QCOMPARE(f.form()->fieldText(Item::Author1), QStringLiteral("山田花子"));

    // Closing with unsaved changes: Cancel keeps the form, No closes it.
    f.type(Item::ISBN, QStringLiteral("9784000000000"));
    f.messages.texts.clear();
    f.messages.answers = {MessageAnswer::Cancel};
    f.form()->btnClose->click();
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("【星の本】は保存されていません。保存しますか。")});
    QVERIFY(f.form() && f.form()->isVisible());
    f.messages.answers = {MessageAnswer::No};
    const QStringList before = f.fileLines();
    f.form()->btnClose->click();
    QTRY_VERIFY(!f.form());
    QCOMPARE(f.fileLines(), before);
    QCOMPARE(f.window->browser()->titleRows().rows.size(), size_t(0));  // refreshed: no node selected
}

void EntryFormTest::newVolumeCarriesOverAndCancelStillClears()
{
    Fixture f(QStringLiteral("[Entry]\r\nVolumeClear14=1\r\nTaxSet=税込5\r\n"));
    f.window->actions().mnuMainNew->trigger();
    QCOMPARE(f.form()->fieldText(Item::Tax1), QStringLiteral("税込5"));
    f.type(Item::Title, QStringLiteral("本"));
    f.type(Item::Series, QStringLiteral("シリーズ"));
    f.type(Item::ISBN, QStringLiteral("111"));
    f.type(Item::Publication, QStringLiteral("出版社"));
    f.type(Item::Purachase, QStringLiteral("未購入"));
    f.messages.answers = {MessageAnswer::Cancel};
    f.form()->btnVolumeNew->click();  // asks, and goes on whatever the answer
    QCOMPARE(f.messages.texts.size(), 1);
    QVERIFY(f.fileLines().isEmpty());
    QCOMPARE(f.form()->fieldText(Item::Series), QStringLiteral("シリーズ"));  // VolumeClear14
    QCOMPARE(f.form()->fieldText(Item::Publication), QStringLiteral("出版社"));  // grouped
    QCOMPARE(f.form()->fieldText(Item::ISBN), QString());
    QCOMPARE(f.form()->fieldText(Item::Purachase), QStringLiteral("購入"));
    f.form()->move(70, 50);
    f.form()->close();  // nothing changed since the clear: nothing asked
    QCOMPARE(f.messages.texts.size(), 1);
    QTRY_VERIFY(!f.form());
    QVERIFY(hasSetting(f.home, QStringLiteral("Entry Setting"), QStringLiteral("TOP")));
    QVERIFY(hasSetting(f.home, QStringLiteral("Entry Setting"), QStringLiteral("Left")));
}

void EntryFormTest::visibleFormRefusesAnEmptyTitleInvisibleOneSavesIt()
{
    Fixture f;
    f.window->actions().mnuMainNew->trigger();
    f.type(Item::ISBN, QStringLiteral("9784000000000"));
    f.form()->btnBaseSave->click();
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("タイトルを入力して下さい")});
    QVERIFY(f.fileLines().isEmpty());

    f.messages.texts.clear();
    f.form()->hide();
    f.form()->btnBaseSaveClick();
    QVERIFY(f.messages.texts.isEmpty());
    QCOMPARE(f.fileLines(), QStringList{expectedLine({{Item::ISBN, "9784000000000"}, {Item::Volume, "ONLY ONE"}})});
    f.form()->btnBaseNewClick();  // asks nothing while invisible
    QVERIFY(f.messages.texts.isEmpty());
    QCOMPARE(f.form()->fieldText(Item::ISBN), QString());
}

void EntryFormTest::deletingTheOnlyVolumeClosesTheForm()
{
    Fixture f;
    f.window->actions().mnuMainNew->trigger();
    f.type(Item::Title, QStringLiteral("一冊"));
    f.form()->btnBaseSave->click();
    f.type(Item::Memo, QStringLiteral("保存しない編集"));
    f.form()->btnDelete->click();
    QTRY_VERIFY(!f.form());
    QVERIFY(f.fileLines().isEmpty());
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("削除します。よろしいですか。")});
}

void EntryFormTest::mainWindowOpensAndDeletesFromItsLists()
{
    auto volume = [](const char* title, const char* vol) {
        return expectedLine({{Item::Title, QString::fromUtf8(title)}, {Item::Volume, QString::fromLatin1(vol)},
                             {Item::Kind, QStringLiteral("小説")}});
    };
    const QStringList lines = {volume("伝説", "1"), volume("竜", "1"), volume("伝説", "2")};
    Fixture f({}, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    CategoryBrowser* browser = f.window->browser();
    QCOMPARE(browser->tree().roots.size(), size_t(1));
    browser->clickNode(browser->tree().roots.front());
    QTreeView* titles = f.window->pages()->ListViewBase;
    const int legendRow = int(std::find(browser->titleRows().rows.begin(), browser->titleRows().rows.end(), 0)
                              - browser->titleRows().rows.begin());
    titles->selectionModel()->select(titles->model()->index(legendRow, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    browser->setActiveList(QStringLiteral("ListViewBase"));
    QVERIFY(f.window->actions().mnuMainRevision->isEnabled());

    // A double click (or Enter) opens the form on the title's volume.
    Q_EMIT titles->activated(titles->model()->index(legendRow, 0));
    QVERIFY(f.form() && f.form()->isVisible());
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("0"));
    QCOMPARE(f.form()->pages()->currentIndex(), 0);
    QCOMPARE(f.volumeList(), (QStringList{"1", "2"}));
    // Title move: the next title row, then nothing past the last one.
    const int step = legendRow == 0 ? 1 : -1;
    f.form()->TitleMove(step);
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("1"));
    QCOMPARE(f.volumeList(), QStringList{"1"});
    f.form()->TitleMove(step);
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("1"));
    f.form()->TitleMove(-step);
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("0"));
    f.type(Item::Memo, QStringLiteral("メモ"));
    f.form()->btnBaseSave->click();
    f.form()->btnClose->click();
    QTRY_VERIFY(!f.form());
    QVERIFY(f.messages.texts.isEmpty());
    QCOMPARE(browser->titleRows().rows.size(), size_t(2));  // refreshed, node kept

    // Volumes cannot be deleted from the title list.
    f.window->actions().mnuMainDelete->trigger();
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("削除に失敗しました。")});

    // Delete one volume from the detail list.
    f.messages.texts.clear();
    titles->selectionModel()->select(titles->model()->index(legendRow, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTreeView* details = f.window->pages()->ListViewDetails;
    QCOMPARE(details->model()->rowCount(), 2);
    browser->setActiveList(QStringLiteral("ListViewDetails"));
    details->selectionModel()->select(details->model()->index(1, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString doomedVolume = browser->detailRows().at(1) == 0 ? QStringLiteral("1") : QStringLiteral("2");
    f.window->actions().mnuMainDelete->trigger();
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("削除します。よろしいですか。")});
    QStringList left;
    for (const QString& l : f.fileLines())
        left << splitCommaText(l).at(Item::Title - 1) + splitCommaText(l).at(Item::Volume - 1);
    left.sort();
    QCOMPARE(left, (QStringList{QStringLiteral("伝説") + (doomedVolume == "1" ? "2" : "1"), QStringLiteral("竜1")}));

    // Delete whole titles from the title list.
    f.messages.texts.clear();
    browser->clickNode(browser->tree().roots.front());
    titles->selectAll();
    browser->setActiveList(QStringLiteral("ListViewBase"));
    f.window->mnuMainBaseDeleteClick();
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("削除します。よろしいですか。")});
    QVERIFY(f.fileLines().isEmpty());
}

void EntryFormTest::newTitleFromInsertWithANodeSelectedKeepsItsVolumesTogether()
{
    ShownFixture f(QStringLiteral("[Entry]\r\nItemRevision=1\r\n"),
                   {volumeLine("伝説", "1", "小説"), volumeLine("竜", "1", "漫画"), volumeLine("伝説", "2", "小説")},
                   QStringLiteral("小説"));
    QCOMPARE(f.selectedNodeCaption(), QStringLiteral("小説"));

    // Insert forgets the node: the new title's volumes are looked for in
    // the whole collection. The cursor waits in the code field.
    QVERIFY(f.pressInsert());
    QCOMPARE(f.window->browser()->selectedNode(), -1);
    QCOMPARE(QApplication::focusWidget(), f.form()->control(Item::ISBN));
    const QStringList isbns = {QStringLiteral("9784000000011"), QStringLiteral("9784000000012"),
                               QStringLiteral("9784000000013")};
    for (int v = 0; v < 3; ++v) {
        if (v > 0) {
            Hands::click(f.form()->btnVolumeNew);
            QCOMPARE(QApplication::focusWidget(), f.form()->control(Item::ISBN));
        }
        Hands::type(isbns[v]);
        if (v == 0)
            Hands::retype(f.form()->control(Item::Title), QStringLiteral("新しい本"));
        else
            Hands::retype(f.form()->control(Item::Volume), QString::number(v + 1));
        f.save();
        QCOMPARE(f.volumeList(), QStringList({"ONLY ONE", "2", "3"}).mid(0, v + 1));
        QCOMPARE(QApplication::focusWidget(), f.form()->ListVolume);
    }

    // Edit the first volume's author (grouped) with propagation on.
    f.clickVolume(QStringLiteral("ONLY ONE"));
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("3"));
    Hands::retype(f.form()->control(Item::Author1), QStringLiteral("新しい作者"));
    f.save();
    QCOMPARE(f.volumeList(), (QStringList{"ONLY ONE", "2", "3"}));
    const QStringList lines = f.fileLines();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.mid(0, 3), f.original);
    for (int line = 3; line < 6; ++line) {
        QCOMPARE(f.field(line, Item::Title), QStringLiteral("新しい本"));
        QCOMPARE(f.field(line, Item::Author1), QStringLiteral("新しい作者"));
        QCOMPARE(f.field(line, Item::ISBN), isbns[line - 3]);
    }

    // The refresh at close does not bring the old node back.
    Hands::click(f.form()->btnClose);
    QTRY_VERIFY(!f.form());
    QCOMPARE(f.window->browser()->selectedNode(), -1);
    QVERIFY(f.messages.texts.isEmpty());
}

void EntryFormTest::volumesSavedAndDeletedUnderASelectedNodeStayListed()
{
    // The kind is carried over to a new volume, so the new volume belongs to
    // the selected node as well.
    ShownFixture f(QStringLiteral("[Entry]\r\nItemRevision=1\r\nVolumeClear11=1\r\n"),
                   {volumeLine("竜", "1", "漫画", "9784000000001"), volumeLine("伝説", "1", "小説", "9784000000002"),
                    volumeLine("竜", "2", "漫画", "9784000000003"), volumeLine("伝説", "2", "小説", "9784000000004")},
                   QStringLiteral("小説"));
    QVERIFY(f.openTitle(QStringLiteral("伝説")));
    QCOMPARE(f.volumeList(), (QStringList{"1", "2"}));
    QCOMPARE(QApplication::focusWidget(), f.form()->ListVolume);

    // A third volume saved under the node joins the list.
    Hands::click(f.form()->btnVolumeNew);
    Hands::type(QStringLiteral("9784000000005"));
    Hands::retype(f.form()->control(Item::Volume), QStringLiteral("3"));
    f.save();
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("4"));
    QCOMPARE(f.volumeList(), (QStringList{"1", "2", "3"}));

    // Deleting the first volume renumbers the records behind it; the list
    // keeps this title's volumes and no other.
    f.clickVolume(QStringLiteral("1"));
    Hands::click(f.form()->btnDelete);
    QCOMPARE(f.fileLines().size(), 4);
    QCOMPARE(f.volumeList(), (QStringList{"2", "3"}));

    // Propagation reaches exactly those volumes.
    f.clickVolume(QStringLiteral("2"));
    QCOMPARE(f.form()->lblBNO->text(), QStringLiteral("2"));
    Hands::retype(f.form()->control(Item::Author1), QStringLiteral("伝説の作者"));
    f.save();
    QCOMPARE(f.volumeList(), (QStringList{"2", "3"}));
    const QStringList lines = f.fileLines();
    QCOMPARE(lines.at(0), f.original.at(0));
    QCOMPARE(lines.at(1), f.original.at(2));
    for (int line : {2, 3}) {
        QCOMPARE(f.field(line, Item::Title), QStringLiteral("伝説"));
        QCOMPARE(f.field(line, Item::Kind), QStringLiteral("小説"));
        QCOMPARE(f.field(line, Item::Author1), QStringLiteral("伝説の作者"));
    }
    QCOMPARE(f.messages.texts, QStringList{QStringLiteral("削除します。よろしいですか。")});

    // A node clicked in the main window while the form is open lists the
    // titles of the collection as it is now.
    f.clickNode(QStringLiteral("漫画"));
    QCOMPARE(f.window->browser()->titleRows().rows, std::vector<int>{0});
    QCOMPARE(f.window->browser()->titleRows().count, std::vector<qint32>{1});
}

void EntryFormTest::editingAVolumesTitleKeepsTheVolumeList()
{
    // Propagation off: the edit stays in one volume, and the list still
    // shows the title's three volumes.
    ShownFixture f({},
                   {volumeLine("伝説", "1", "小説", "9784000000001"), volumeLine("竜", "1", "小説", "9784000000002"),
                    volumeLine("伝説", "2", "小説", "9784000000003"), volumeLine("伝説", "3", "小説", "9784000000004")},
                   QStringLiteral("小説"));
    QVERIFY(f.openTitle(QStringLiteral("伝説")));
    QCOMPARE(f.volumeList(), (QStringList{"1", "2", "3"}));
    f.clickVolume(QStringLiteral("1"));
    Hands::retype(f.form()->control(Item::Title), QStringLiteral("伝説・改"));
    f.save();
    QCOMPARE(f.volumeList(), (QStringList{"1", "2", "3"}));
    QCOMPARE(f.form()->PanelTitle01->text(), QStringLiteral("　伝説・改　1巻"));
    QStringList expected = f.original;
    // Typing the title also gave its reading (the dictionary's: 改 is ｶｲ
    // in one, ｱﾗﾀﾒ in another).
    expected[0] = expectedLine({{Item::ISBN, "9784000000001"}, {Item::Title, "伝説・改"},
                                {Item::TitleKana, dictionaryReading(u"伝説・改")}, {Item::Volume, "1"},
                                {Item::Kind, "小説"}});
    QCOMPARE(f.fileLines(), expected);

    // The next volume of the list still opens and saves in its own line.
    f.clickVolume(QStringLiteral("3"));
    Hands::retype(f.form()->control(Item::Volume), QStringLiteral("3上"));
    f.save();
    QCOMPARE(f.volumeList(), (QStringList{"1", "2", "3上"}));
    expected[3] = volumeLine("伝説", "3上", "小説", "9784000000004");
    QCOMPARE(f.fileLines(), expected);
}

void EntryFormTest::longTitleIsCutInTheHeaderNotWideningTheForm()
{
    const QString longTitle = QStringLiteral("長い題名の本").repeated(86);  // 516 characters
    ShownFixture f({}, {volumeLine("伝説", "1", "小説")}, QStringLiteral("小説"));
    QVERIFY(f.pressInsert());
    const QSize stored = f.form()->size();
    Hands::retype(f.form()->control(Item::Title), longTitle);
    Hands::key(Qt::Key_Tab);
    f.save();
    // Look at the header on the details page.
    QTabBar* tabs = f.form()->pages()->tabBar();
    Hands::click(tabs, tabs->tabRect(1).center());
    QCOMPARE(f.form()->pages()->currentIndex(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the layout settles
    QCOMPARE(f.form()->size(), stored);
    QVERIFY2(f.form()->minimumSizeHint().width() <= stored.width(),
             qPrintable(QString::number(f.form()->minimumSizeHint().width())));
    ElidedLabel* header = f.form()->PanelTitle01;
    QCOMPARE(header->text(), QStringLiteral("　") + longTitle);
    QVERIFY(header->shownText().endsWith(QChar(0x2026)));
    QVERIFY(header->fontMetrics().horizontalAdvance(header->shownText()) <= header->contentsRect().width());
    QCOMPARE(header->toolTip(), header->text());
    QPushButton* close = f.form()->btnClose;
    QVERIFY(f.form()->rect().contains(QRect(close->mapTo(f.form(), QPoint()), close->size())));
    QCOMPARE(f.field(1, Item::Title), longTitle);

    // A short title shows whole, without a tooltip.
    Hands::click(tabs, tabs->tabRect(0).center());
    Hands::retype(f.form()->control(Item::Title), QStringLiteral("短い題"));
    Hands::key(Qt::Key_Tab);
    QCOMPARE(header->shownText(), QStringLiteral("　短い題"));
    QCOMPARE(header->toolTip(), QString());
}


// A title "<b>x</b>" reads as those eight characters wherever it is shown:
// the status bar, the title list's tip and a message box.
void EntryFormTest::storedValuesShowAsPlainText()
{
    const QString title = QStringLiteral("<b>x</b>");
    ShownFixture f({}, {volumeLine("<b>x</b>", "1", "小説")}, QStringLiteral("小説"));
    QTreeView* titles = f.window->pages()->ListViewBase;
    QTRY_COMPARE(titles->model()->rowCount(), 1);
    const QPoint cell = titles->visualRect(titles->model()->index(0, 1)).center();
    Hands::click(titles->viewport(), cell);
    auto* panel = f.window->findChild<QLabel*>(QStringLiteral("StatusPanel5"));
    QVERIFY(panel);
    QTRY_VERIFY(panel->text().contains(title));
    QVERIFY2(readText(panel).contains(title), qPrintable(readText(panel)));

    QHelpEvent tip(QEvent::ToolTip, cell, titles->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(titles->viewport(), &tip);
    QTRY_VERIFY(QToolTip::isVisible());
    QLabel* tipLabel = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
            tipLabel = qobject_cast<QLabel*>(top);
    QVERIFY(tipLabel);
    QCOMPARE(readText(tipLabel).trimmed(), title);
    QToolTip::hideText();

    QVERIFY(f.openTitle(title));
    Hands::retype(f.form()->control(Item::Series), QStringLiteral("s"));
    MessageBoxes boxes;
    f.messages.boxes = &boxes;
    QString asked;
    whenShown<QMessageBox>([&asked](QMessageBox* box) {
        asked = readText(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
        QTest::keyClick(box, Qt::Key_Escape);  // stays open, unsaved
    });
    Hands::click(f.form()->btnClose);
    QCOMPARE(asked, QStringLiteral("【<b>x</b>】は保存されていません。保存しますか。"));
    f.messages.boxes = nullptr;
    f.messages.answers = {MessageAnswer::No};
    f.form()->btnClose->click();
    QTRY_VERIFY(!f.form());
}

// "開く" beside the link field opens an address on the web, never a script
// or a file the link names.
void EntryFormTest::linkButtonOpensOnlyWebAddresses()
{
    ShownFixture f({}, {volumeLine("本", "1", "小説")}, QStringLiteral("小説"));
    QVERIFY(f.openTitle(QStringLiteral("本")));
    auto* open = f.form()->findChild<QToolButton*>(QStringLiteral("BtnOpenLink"));
    QVERIFY(open);
    for (const QString& link : {QStringLiteral("javascript:alert(1)"), QStringLiteral(" JaVaScRiPt:alert(1)"),
                                QStringLiteral("data:text/html,x"), QStringLiteral("vbscript:x")}) {
        f.messages.texts.clear();
        Hands::retype(f.form()->control(Item::Link), link);
        Hands::click(open);
        QCOMPARE(f.messages.texts.size(), 1);
        QVERIFY2(f.messages.texts[0].contains(QStringLiteral("http:// または https://")), qPrintable(f.messages.texts[0]));
        QVERIFY(f.messages.texts[0].contains(link.trimmed()));
    }
    f.messages.answers = {MessageAnswer::No};
    f.form()->btnClose->click();
    QTRY_VERIFY(!f.form());
}

QUILLERY_GUI_TEST_MAIN(EntryFormTest)
#include "entry_test.moc"
