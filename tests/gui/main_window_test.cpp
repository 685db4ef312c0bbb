// The main window from start to close: the load sequence, the start switches
// and the hand-over from a second start, the window settings and shutdown.

#include "app/forwarded_command_line.h"
#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/status_panels.h"
#include "datafolders/data_folder_page.h"
#include "gui_test_support.h"
#include "io/atomic_file.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QFileInfo>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

const QStringList kPlainStart = {QStringLiteral("quillery")};

// Runs one Load on the window and returns the number of each LoadStep in the order the observer
// saw it. If result is given, it receives the value Load returned.
QList<int> runLoad(MainWindow& window, bool* result = nullptr)
{
    QList<int> steps;
    window.setLoadStepObserver([&](LoadStep step) { steps.append(int(step)); });
    const bool ok = window.Load();
    if (result)
        *result = ok;
    // The observer lambda holds a reference to the local list, so it is cleared before that list
    // goes out of scope on return.
    window.setLoadStepObserver({});
    return steps;
}

// Builds the list 1..last, which is what runLoad returns when the sequence runs up to step last.
// For example, 3 gives {1, 2, 3}, and 0 gives an empty list. The comparisons rely on LoadStep
// values counting up from 1 with no gaps.
QList<int> stepsUpTo(int last)
{
    QList<int> steps;
    for (int i = 1; i <= last; ++i)
        steps.append(i);
    return steps;
}

// A value long enough to be cut by the 50-unit field of a second start.
QString longCodeValue()
{
    return QStringLiteral("isbn=") + QStringLiteral("9784000000001").repeated(5);  // 70 units
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartOnEmptyFolder();
    void loadRunsAllSixteenStepsInOrder();
    void malformedCollectionLineStopsAfterLoadingIt();
    void startSwitches_data();
    void startSwitches();
    void forwardedValueIsCutToTheField();
    void secondStartWithoutSwitchOnlyRaises();
    void menusCarryTheirCaptionsAndShortcuts();
    void settingsSurviveARestart();
    void maximisedWindowKeepsItsNormalPlacement();
    void missingFontKeepsItsNameButShowsAJapaneseFont();
    void failedSaveIsShownAndSkipsTheRest();
    void thumbnailCachesAreEmptiedWhenTheWindowGoes();
    void fileDialogsOpenLargeEnoughForTheirColumns();
};

// Constructing the window runs the load on an empty home. It must raise no messages and must
// create the data folder and the three temp files. It also sets the title, shows the category page
// first and fills the update panel.
void MainWindowTest::firstStartOnEmptyFolder()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    // On failure, every recorded message is printed, one per line.
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QVERIFY(QFileInfo(home.path(QStringLiteral("data"))).isDir());
    for (const char* file : {"temp/noimage.jpg", "temp/D.dat", "temp/F.dat"})
        QVERIFY2(QFileInfo::exists(home.path(QString::fromLatin1(file))), file);
    const QString folder = home.path(QStringLiteral("data/"));
    // The title puts the set name in brackets after two full-width spaces, followed by the data
    // folder path with its trailing slash.
    QCOMPARE(window.windowTitle(), QStringLiteral("Quillery　　【Default】") + folder);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetKategorie);
    // left(5) covers exactly the label 更, 新, space, ：, space, before the time that follows it.
    QCOMPARE(window.panels()->panelText(0).left(5), QStringLiteral("更新 ： "));
    const QStringList captions = {QStringLiteral("ﾃﾞｰﾀﾌｫﾙﾀﾞ"), QStringLiteral("ｶﾃｺﾞﾘｰ"), QStringLiteral("検索"),
                                  QStringLiteral("一括登録")};
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(window.pages()->tabText(i), captions[i]);
}

// This Load comes on top of the one the constructor already ran. It must report every step from 1
// to kLoadStepCount once, in order, and return true.
void MainWindowTest::loadRunsAllSixteenStepsInOrder()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    bool ok = false;
    QCOMPARE(runLoad(window, &ok), stepsUpTo(kLoadStepCount));
    QVERIFY(ok);
}

// A collection line of three fields makes the constructor's load report exactly one error, which
// quotes the line. The title stays empty and the /f switch is not applied. A later Load also stops
// at the collection step and returns false, yet the window can still be shown.
void MainWindowTest::malformedCollectionLineStopsAfterLoadingIt()
{
    ProgramHome home;
    home.writeText(QStringLiteral("data/BaseData.dat"), QStringLiteral("only,three,fields\r\n"));
    RecordingMessages messages;
    // If the load had finished, /f with isbn=1 would have put 1 into txtISBNs.
    MainWindow window(messages, {QStringLiteral("quillery"), QStringLiteral("/f"), QStringLiteral("isbn=1")});
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, MessageKind::Error);
    QVERIFY(messages.messages[0].text.contains(QStringLiteral("only,three,fields")));
    QVERIFY(window.windowTitle().isEmpty());
    // The start switches were abandoned with the rest of the sequence.
    QVERIFY(window.pages()->txtISBNs->toPlainText().isEmpty());

    bool ok = true;
    // LoadCollection itself is still reported, and nothing after it, so the list is 1 up to that
    // step's number.
    QCOMPARE(runLoad(window, &ok), stepsUpTo(int(LoadStep::LoadCollection)));
    QVERIFY(!ok);
    // Showing and exposing the window checks that a failed load leaves it usable.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isVisible());
}

// Each row holds the switch, its value, the objectName of the page expected to be current, and the
// text expected in the code box for that switch.
void MainWindowTest::startSwitches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("codes");
    // Every lower-case "isbn=" is removed, including one at the very end, and the line break is
    // kept. So "isbn=A\nisbn=Bisbn=" leaves "A\nB".
    QTest::newRow("/f removes every isbn=") << "/f" << "isbn=9784000000001\nisbn=9784000000002isbn="
                                            << "TabSheetFind" << "9784000000001\n9784000000002";
    QTest::newRow("/F in capitals") << "/F" << "isbn=9784000000001" << "TabSheetFind" << "9784000000001";
    // The match is case-sensitive: "ISBN=" stays in the text, so "isbn=1ISBN=2" becomes "1ISBN=2".
    QTest::newRow("only lower-case isbn= goes") << "/f" << "isbn=1ISBN=2" << "TabSheetFind" << "1ISBN=2";
    // With no "isbn=" in it, the value is ignored. The category page stays current and the box
    // stays empty.
    QTest::newRow("/f without isbn= does nothing") << "/f" << "9784000000001" << "TabSheetKategorie" << "";
    // /I fills txtISBNLump and opens the download page instead of the find page.
    QTest::newRow("/I hands codes to the bulk lookup") << "/I" << "9784000000001" << "TabSheetDownload"
                                                       << "9784000000001";
    // At start-up the value is not cut. Removing the five units of "isbn=" from 70 leaves all 65
    // digits.
    QTest::newRow("a long value is used whole") << "/f" << longCodeValue() << "TabSheetFind"
                                                << QStringLiteral("9784000000001").repeated(5);
}

void MainWindowTest::startSwitches()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, page);
    QFETCH(QString, codes);
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, {QStringLiteral("quillery"), name, value});
    MainPages* pages = window.pages();
    QCOMPARE(pages->currentWidget()->objectName(), page);
    // /I and /i write to the bulk box; every other switch writes to txtISBNs.
    const bool bulk = name.compare(QStringLiteral("/i"), Qt::CaseInsensitive) == 0;
    QCOMPARE((bulk ? pages->txtISBNLump : pages->txtISBNs)->toPlainText(), codes);
    // Opening the find page also selects its ISBN sub-page, and the bulk switch selects the ISBN
    // sub-page of the download pages.
    if (page == QStringLiteral("TabSheetFind"))
        QCOMPARE(pages->findPages->currentWidget(), pages->TabSheetFindISBN);
    if (bulk)
        QCOMPARE(pages->downloadPages->currentWidget(), pages->TabSheetDLISBN);
}

// A second start hands its command line to the running window as an encoded block, which is cut to
// a fixed field and then handled like a /f start switch.
void MainWindowTest::forwardedValueIsCutToTheField()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    const QByteArray block =
        encodeForwardedCommandLine({QStringLiteral("/usr/bin/quillery"), QStringLiteral("/f"), longCodeValue()});
    // Here the encoded block is exactly kForwardedBlockBytes long, even though the value alone is
    // 70 units.
    QCOMPARE(block.size(), kForwardedBlockBytes);
    window.receiveFromSecondStart(block);
    // 49 units reach the running program; "isbn=" takes five of them.
    QCOMPARE(window.pages()->txtISBNs->toPlainText(), longCodeValue().left(49).mid(5));
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetFind);
}

// An empty block carries no switch. The minimised window is only restored, and the page and the
// code box stay as they were.
void MainWindowTest::secondStartWithoutSwitchOnlyRaises()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    window.receiveFromSecondStart(QByteArray());
    // Restoring from minimised may only take effect after window-system events, so the check polls
    // the event loop until it holds.
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetKategorie);
    QVERIFY(window.pages()->txtISBNs->toPlainText().isEmpty());
}

// Checks the caption, shortcut and enabled state of each listed action, then that the page
// shortcuts work and that refresh runs the load.
void MainWindowTest::menusCarryTheirCaptionsAndShortcuts()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    const MainActions& a = window.actions();
    struct Expected {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    };
    // Undo and Select All start disabled, and items given {} have no shortcut.
    const Expected expected[] = {
        {a.mnuMainNew, "新規登録(&N)...", QKeySequence(Qt::Key_Insert), true},
        {a.mnuMainExit, "終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_F4), true},
        {a.mnuMainUndo, "データを元に戻す", QKeySequence(Qt::CTRL | Qt::Key_Z), false},
        {a.mnuMainSelectAll, "すべて選択", QKeySequence(Qt::CTRL | Qt::Key_A), false},
        {a.mnuMainShowDataDir, "データフォルダ(&D)", QKeySequence(Qt::CTRL | Qt::Key_D), true},
        {a.mnuMainShowKategorie, "カテゴリー(&K)", QKeySequence(Qt::CTRL | Qt::Key_K), true},
        {a.mnuMainShowTitleList, "タイトル一覧(&T)", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), true},
        {a.mnuMainShowFind, "検索(&F)", QKeySequence(Qt::CTRL | Qt::Key_F), true},
        {a.mnuMainShowDownload, "一括登録", QKeySequence(Qt::CTRL | Qt::Key_E), true},
        {a.mnuMainRefresh, "最新の情報に更新(&R)", QKeySequence(Qt::CTRL | Qt::Key_R), true},
        {a.mnuMainISBNSearchSet, "ｲﾝﾀｰﾈｯﾄﾃﾞｰﾀ取得設定...", {}, true},
        {a.mnuMainHelpContents, "目次(&C)", QKeySequence(Qt::Key_F1), true},
        {a.mnuMainVersion, "バージョン情報(&A)...", {}, true},
    };
    for (const Expected& e : expected) {
        QCOMPARE(e.action->text(), QString::fromUtf8(e.caption));
        QCOMPARE(e.action->shortcut(), e.shortcut);
        QCOMPARE(e.action->isEnabled(), e.enabled);
    }
    // No board address is set: its item would lead nowhere.
    QVERIFY(!a.mnuMainBoard->isVisible());
    // The page shortcuts work from the keyboard, the category one on its submenu too.
    window.show();
    // The key clicks below only reach the window's shortcuts once it is the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetDir);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetKategorie);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetFind);
    // The refresh command runs the whole load sequence.
    QList<int> steps;
    window.setLoadStepObserver([&](LoadStep step) { steps.append(int(step)); });
    // The steps are compared straight after trigger, so refresh runs the whole Load before trigger
    // returns.
    a.mnuMainRefresh->trigger();
    QCOMPARE(steps, stepsUpTo(kLoadStepCount));
}

// Placement and the default colours and font are written on close, and a second window on the same
// home reads them back.
void MainWindowTest::settingsSurviveARestart()
{
    ProgramHome home;
    RecordingMessages messages;
    {
        MainWindow window(messages, kPlainStart);
        window.move(100, 120);
        window.resize(820, 610);
        // Closing writes the settings, and leaving the block destroys the window before the file
        // is read.
        window.close();
    }
    // TOP holds the y position and Left the x position, and MaxSize is 0 for a window that was not
    // maximised.
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("TOP")), QStringLiteral("120"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("Left")), QStringLiteral("100"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("Width")), QStringLiteral("820"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("MaxSize")), QStringLiteral("0"));
    // The default selected-row colour has no name and is written in "$" form.
    QCOMPARE(settingValue(home, QStringLiteral("Main"), QStringLiteral("ListSelectColor")), QStringLiteral("$00FFEEEE"));
    // The default background has a name, so it is written as clWhite rather than in "$" form.
    QCOMPARE(settingValue(home, QStringLiteral("Main"), QStringLiteral("Color")), QStringLiteral("clWhite"));
    QCOMPARE(settingValue(home, QStringLiteral("Font"), QStringLiteral("Name")), QStringLiteral("ＭＳ Ｐゴシック"));

    MainWindow again(messages, kPlainStart);
    QCOMPARE(again.pos(), QPoint(100, 120));
    QCOMPARE(again.size(), QSize(820, 610));
    // 16772846 is 0xFFEEEE, the same colour that was written as "$00FFEEEE".
    QCOMPARE(again.windowSettings().listSelectColor, VclColor(16772846));
    // messages is shared by both windows, so this checks that neither of them reported anything.
    QVERIFY(messages.messages.isEmpty());
}

// A home saved as maximised opens maximised. On close it keeps the stored normal placement rather
// than the maximised size. The two icon values 7 and 3 are both written back as 4.
void MainWindowTest::maximisedWindowKeepsItsNormalPlacement()
{
    ProgramHome home;
    home.writeText(QStringLiteral("temp/Setting.ini"),
                   QStringLiteral("[Main Setting]\r\nTOP=11\r\nLeft=12\r\nWidth=700\r\nHeight=500\r\nMaxSize=1\r\n"
                                  "ListViewDetailsIcon=7\r\nListViewFindIcon=3\r\nDetailsPreview=0\r\n"));
    RecordingMessages messages;
    {
        MainWindow window(messages, kPlainStart);
        QVERIFY(window.isMaximized());
        // ListViewDetailsIcon=7 is read as PlainList, and the view action at index 4 is the one
        // shown checked.
        QCOMPARE(window.windowSettings().detailsView, ListViewMode::PlainList);
        QVERIFY(window.actions().detailsView[4]->isChecked());
        // DetailsPreview=0 hides the preview panel.
        QVERIFY(window.previewPanel()->isHidden());
        window.close();
    }
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("MaxSize")), QStringLiteral("1"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("TOP")), QStringLiteral("11"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("Left")), QStringLiteral("12"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("Width")), QStringLiteral("700"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("Height")), QStringLiteral("500"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("ListViewDetailsIcon")), QStringLiteral("4"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("ListViewFindIcon")), QStringLiteral("4"));
    QCOMPARE(settingValue(home, QStringLiteral("Main Setting"), QStringLiteral("DetailsPreview")), QStringLiteral("0"));
}

// The font name ＭＳ Ｐゴシック is kept in the settings even where it is not installed, while the lists
// show a family with "CJK" in its name. Style=1 gives bold and Size=12 gives 12 points.
void MainWindowTest::missingFontKeepsItsNameButShowsAJapaneseFont()
{
    ProgramHome home;
    home.writeText(QStringLiteral("temp/Setting.ini"),
                   QStringLiteral("[Main]\r\nColor=16772846\r\n[Font]\r\nName=ＭＳ Ｐゴシック\r\nSize=12\r\nStyle=1\r\n"));
    RecordingMessages messages;
    {
        MainWindow window(messages, kPlainStart);
        const QFont shown = window.pages()->ListViewBase->font();
        QVERIFY2(QFontInfo(shown).family().contains(QStringLiteral("CJK")), qPrintable(QFontInfo(shown).family()));
        QVERIFY(shown.bold());
        QCOMPARE(shown.pointSize(), 12);
        // The find list uses the same font as the base list.
        QCOMPARE(window.pages()->ListViewFind->font(), shown);
        // Color=16772846 is 0xFFEEEE. Its low byte EE is red and its high byte FF is blue, so the
        // list base is QColor(EE, EE, FF).
        QCOMPARE(window.pages()->ListViewBase->palette().color(QPalette::Base), QColor(0xEE, 0xEE, 0xFF));
        window.close();
    }
    QCOMPARE(settingValue(home, QStringLiteral("Font"), QStringLiteral("Name")), QStringLiteral("ＭＳ Ｐゴシック"));
    // The colour read as a plain number is written back in "$" form.
    QCOMPARE(settingValue(home, QStringLiteral("Main"), QStringLiteral("Color")), QStringLiteral("$00FFEEEE"));
}

// A write failure injected before close shows exactly one message carrying the failure text. The
// saves after the failed one are skipped.
void MainWindowTest::failedSaveIsShownAndSkipsTheRest()
{
    ProgramHome home;
    RecordingMessages messages;
    {
        MainWindow window(messages, kPlainStart);
        setInjectedWriteFailure(QStringLiteral("ディスクがいっぱいです"));
        window.close();
        // The failure is cleared right after close, so it only hits the saves made by that close,
        // and the second window below saves normally.
        setInjectedWriteFailure({});
    }
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages[0].text.contains(QStringLiteral("ディスクがいっぱいです")));
    // The item names come after the window settings and were not written.
    QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("data/ItemName.ini"))));
    // The settings file is absent too: this is the write that failed.
    QVERIFY(!QFileInfo::exists(home.settingsFile()));

    {
        // Without the injected failure, closing writes the item names.
        MainWindow window(messages, kPlainStart);
        window.close();
    }
    QVERIFY(QFileInfo::exists(home.path(QStringLiteral("data/ItemName.ini"))));
}

void MainWindowTest::thumbnailCachesAreEmptiedWhenTheWindowGoes()
{
    ProgramHome home;
    QDir().mkpath(home.path(QStringLiteral("temp")));
    writeFile(home.path(QStringLiteral("temp/D.dat")), QByteArray(64, 'x'));
    RecordingMessages messages;
    {
        MainWindow window(messages, kPlainStart);
        QCOMPARE(QFileInfo(home.path(QStringLiteral("temp/D.dat"))).size(), 0);
        QFile f(home.path(QStringLiteral("temp/F.dat")));
        QVERIFY(f.open(QIODevice::Append));
        // f is declared after window, so it is closed and flushed before the window's teardown
        // empties F.dat.
        f.write(QByteArray(32, 'y'));
    }
    QCOMPARE(QFileInfo(home.path(QStringLiteral("temp/D.dat"))).size(), 0);
    QCOMPARE(QFileInfo(home.path(QStringLiteral("temp/F.dat"))).size(), 0);
}

// Qt's own file dialog opens large enough for its columns, and a larger
// one keeps its size.
void MainWindowTest::fileDialogsOpenLargeEnoughForTheirColumns()
{
    // A plain QFileDialog, not opened through the main window, must open at least 840 by 520, or
    // the available screen size if that is smaller.
    QFileDialog open;
    open.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open));
    // The available screen area bounds every size check, so a small screen does not fail the test.
    const QSize screen = open.screen()->availableGeometry().size();
    QVERIFY(open.width() >= std::min(840, screen.width()));
    QVERIFY(open.height() >= std::min(520, screen.height()));
    // Its columns hold a Japanese type and date.
    auto* list = open.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(list);
    const QFontMetrics metrics(list->font());
    // Section 2 must be wider than the type text フォルダー and section 3 wider than a full date and
    // time, both measured in the list's own font.
    QVERIFY(list->header()->sectionSize(2) > metrics.horizontalAdvance(QStringLiteral("フォルダー")));
    QVERIFY(list->header()->sectionSize(3) > metrics.horizontalAdvance(QStringLiteral("2026/12/31 23:59")));

    QFileDialog large;
    large.resize(900, 600);
    large.show();
    QVERIFY(QTest::qWaitForWindowExposed(&large));
    // A dialog resized to 900 by 600 before showing keeps that size, cut only to the available
    // screen.
    QCOMPARE(large.size(), QSize(900, 600).boundedTo(screen));
}

QUILLERY_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
