// The entry form driven as a user drives it: a title with three volumes,
// an edit, propagation of a grouped item, a deletion, closing with unsaved
// changes, and the invisible form of bulk registration.

#include "app/main_menus.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "entry/entry_form.h"
#include "gui_test_support.h"
#include "io/text_codec.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include "app/main_pages.h"
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Records every message and answers from a script (then agrees).
class ScriptedMessages : public UserMessages {
public:
    QList<MessageAnswer> answers;
    QStringList texts;
    MessageAnswer show(MessageKind, const QString& text, MessageButtons buttons) override
    {
        texts << text;
        return answers.isEmpty() ? affirmativeAnswer(buttons) : answers.takeFirst();
    }
};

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

}  // namespace

class EntryFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleWithThreeVolumesEditPropagateDeleteAndClose();
    void newVolumeCarriesOverAndCancelStillClears();
    void visibleFormRefusesAnEmptyTitleInvisibleOneSavesIt();
    void deletingTheOnlyVolumeClosesTheForm();
    void mainWindowOpensAndDeletesFromItsLists();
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

QTEST_MAIN(EntryFormTest)
#include "entry_test.moc"
