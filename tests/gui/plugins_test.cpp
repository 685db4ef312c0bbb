// Plug-ins in the main window: the プラグイン menu, start-up plug-ins in the
// main load, menu commands, and the host services that reach the window,
// also from a lookup thread.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "browse/category_browser.h"
#include "browse/row_list_model.h"
#include "exchange/wait_window.h"
#include "exchange/wait_window_services.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "plugins/plugin_registry.h"
#include "search/search_commands.h"
#include "search/search_page.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// A start with only the program name, so no switch is handled.
const QStringList kPlainStart = {QStringLiteral("quillery")};

// Copies the built test plug-in target.so from QUILLERY_TEST_PLUGIN_DIR into the home's DLL folder
// under fileName. A failed copy returns from this helper only, and the test itself carries on.
void installPlugin(const ProgramHome& home, const char* target, const char* fileName)
{
    QDir().mkpath(home.path(QStringLiteral("DLL")));
    QVERIFY(QFile::copy(QStringLiteral(QUILLERY_TEST_PLUGIN_DIR "/") + QLatin1String(target) + QStringLiteral(".so"),
                        home.path(QStringLiteral("DLL/")) + QLatin1String(fileName)));
}

// The non-empty lines of data/runs.log, read as UTF-8. A missing log gives an empty list.
QStringList runs(const ProgramHome& home)
{
    QFile log(home.path(QStringLiteral("data/runs.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Writes data/commands.txt, creating data first. The tests write it just before triggering a probe
// item, so that run gets these commands.
void writeCommands(const ProgramHome& home, const QByteArray& commands)
{
    QDir().mkpath(home.path(QStringLiteral("data")));
    writeFile(home.path(QStringLiteral("data/commands.txt")), commands);
}

// The menu as the user sees it: caption and enabled state of each item,
// separators as "-".
QStringList describe(const QMenu* menu)
{
    QStringList items;
    for (const QAction* a : menu->actions())
        items.append(a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return items;
}

// The first item whose caption matches exactly, or nullptr when there is none.
QAction* itemCalled(const QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

}  // namespace

class PluginsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyPluginFolderGivesTheFixedItems();
    void menuShowsEachKindWhereItBelongs();
    void startUpPluginsRunOncePerLoadBeforeTheCollection();
    void menuPluginDrivesTheWaitWindow();
    void menuPluginCanReloadFromItsOwnCommand();
    void lookupThreadReachesTheBulkListThroughTheWindowThread();
    void selectExportWritesTheFindListInItsOrder();
};

// With no plug-ins installed, the プラグイン menu holds only its fixed items, the lookup submenu is
// empty, and no message is raised.
void PluginsTest::emptyPluginFolderGivesTheFixedItems()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    const QMenu* menu = window.actions().mnuMainPulgin;
    QCOMPARE(describe(menu), (QStringList{QStringLiteral("取得・検索プラグイン"), QStringLiteral("-"), QStringLiteral("-"),
                                          QStringLiteral("プラグインフォルダを開く"),
                                          QStringLiteral("プラグインダウンロード(&D)")}));
    QVERIFY(window.actions().mnuMainInternetDll->actions().isEmpty());
    QVERIFY(messages.messages.isEmpty());
}

void PluginsTest::menuShowsEachKindWhereItBelongs()
{
    ProgramHome home;
    // Files are named a_ to e_ so they load in a known order, which fixes the item order compared
    // below.
    installPlugin(home, "probe_menu", "a_menu.so");
    installPlugin(home, "probe_start1_a", "b_start.so");
    installPlugin(home, "probe_start2", "c_both.so");
    installPlugin(home, "probe_lookup", "d_lookup.so");
    installPlugin(home, "no_info", "e_broken.so");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    // Only the copy of no_info raises a message; the other four load without one.
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages[0].text.startsWith(QStringLiteral("関数情報を取得できません。")));

    const QMenu* menu = window.actions().mnuMainPulgin;
    QCOMPARE(describe(menu), (QStringList{QStringLiteral("取得・検索プラグイン"), QStringLiteral("-"),
                                          QStringLiteral("メニュー ver:1.2"), QStringLiteral("start-menu ver:1.2"),
                                          QStringLiteral("-"), QStringLiteral("プラグインフォルダを開く"),
                                          QStringLiteral("プラグインダウンロード(&D)")}));
    // The start-up-only and lookup plug-ins sit disabled in the lookup submenu, while the start-up
    // plug-in with a menu command is listed in the main menu.
    QCOMPARE(describe(window.actions().mnuMainInternetDll),
             (QStringList{QStringLiteral("start-a ver:1.2 (off)"), QStringLiteral("lookup ver:1.2 (off)")}));
    QVERIFY(!itemCalled(menu, QStringLiteral("メニュー ver:1.2"))->icon().isNull());

    itemCalled(menu, QStringLiteral("start-menu ver:1.2"))->trigger();
    itemCalled(menu, QStringLiteral("メニュー ver:1.2"))->trigger();
    // The constructor's load ran start-a and then start-menu once each. The two triggers then add
    // one line each, in the order triggered, and the lookup plug-in never ran.
    QCOMPARE(runs(home), (QStringList{QStringLiteral("start-a|"), QStringLiteral("start-menu|"),
                                      QStringLiteral("start-menu|"), QStringLiteral("メニュー|")}));
}

// A start-up plug-in runs once in the constructor's load and once more in each later Load. By the
// LoadCollection step its run for the current load is already in the log.
void PluginsTest::startUpPluginsRunOncePerLoadBeforeTheCollection()
{
    ProgramHome home;
    installPlugin(home, "probe_start1_a", "start.so");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    QCOMPARE(runs(home).size(), 1);

    QStringList seenAtCollection;
    window.setLoadStepObserver([&](LoadStep step) {
        if (step == LoadStep::LoadCollection)
            seenAtCollection = runs(home);
    });
    QVERIFY(window.Load());
    window.setLoadStepObserver({});
    QCOMPARE(seenAtCollection.size(), 2);
    QCOMPARE(runs(home).size(), 2);
}

// Triggering the menu plug-in with "wait" and "bar" opens a wait window and drives it. The run's
// result lands in temp/Temp.dat as "1\n".
void PluginsTest::menuPluginDrivesTheWaitWindow()
{
    ProgramHome home;
    installPlugin(home, "probe_menu", "menu.so");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    writeCommands(home, "wait 取得中\nbar 3 7\n");
    itemCalled(window.actions().mnuMainPulgin, QStringLiteral("メニュー ver:1.2"))->trigger();
    WaitWindow* wait = currentWaitWindow();
    QVERIFY(wait);
    QCOMPARE(wait->windowTitle(), QStringLiteral("取得中"));
    // bar 3 7 gives 3 × 100 / 7 = 42 after truncation, and the label shows the raw counts.
    QCOMPARE(wait->bar()->value(), 42);
    QCOMPARE(wait->countLabel()->text(), QStringLiteral("3/7"));
    QCOMPARE(readFile(home.path(QStringLiteral("temp/Temp.dat"))), QByteArray("1\n"));

    // After close there is no wait window left, and that run leaves "0\n" in Temp.dat.
    writeCommands(home, "close\nbar 1 2\n");
    itemCalled(window.actions().mnuMainPulgin, QStringLiteral("メニュー ver:1.2"))->trigger();
    QVERIFY(!currentWaitWindow());
    QCOMPARE(readFile(home.path(QStringLiteral("temp/Temp.dat"))), QByteArray("0\n"));
}

// The refresh command runs exactly one Load, counted by its ResetState step. The menu is rebuilt
// during that run, so its item is looked up again afterwards.
void PluginsTest::menuPluginCanReloadFromItsOwnCommand()
{
    ProgramHome home;
    installPlugin(home, "probe_menu", "menu.so");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    int loads = 0;
    window.setLoadStepObserver([&](LoadStep step) { loads += step == LoadStep::ResetState; });
    writeCommands(home, "refresh\n");
    itemCalled(window.actions().mnuMainPulgin, QStringLiteral("メニュー ver:1.2"))->trigger();
    window.setLoadStepObserver({});
    QCOMPARE(loads, 1);
    // The menu was rebuilt while its item ran; the new item works.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With commands.txt gone, the second run does nothing but log. That makes two runs in all,
    // since neither load ran the menu plug-in.
    QFile::remove(home.path(QStringLiteral("data/commands.txt")));
    itemCalled(window.actions().mnuMainPulgin, QStringLiteral("メニュー ver:1.2"))->trigger();
    QCOMPARE(runs(home).size(), 2);
}

void PluginsTest::lookupThreadReachesTheBulkListThroughTheWindowThread()
{
    ProgramHome home;
    installPlugin(home, "probe_lookup", "lookup.so");
    const QString codes = home.path(QStringLiteral("codes.txt"));
    writeFile(codes, "9784062630863\r\n9784062144490\r\n");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    QPlainTextEdit* bulk = window.pages()->txtISBNLump;
    // The bulk list starts with one code that the acquire request will also bring.
    bulk->setPlainText(QStringLiteral("9784780802047\n9784062630863"));

    const PluginCallContext context{home.path(QStringLiteral("data/")), home.path(QStringLiteral("temp/Temp.dat"))};
    const QString request = QStringLiteral("acquire %1\nisbn 9784062630863\n").arg(codes);
    // The worker runs on a pool thread with its own message recorder. The captures by reference
    // are valid because the test waits for it to finish.
    QFuture<bool> run = QtConcurrent::run([&] {
        RecordingMessages threadMessages;
        return RunPluginWorker(home.path(QStringLiteral("DLL/lookup.so")), QStringLiteral("ProbeWorker"), request,
                               context, threadMessages);
    });
    // Polling keeps the window thread's event loop running, so the worker's calls into the window
    // can be served while it waits for them.
    QTRY_VERIFY(run.isFinished());
    QVERIFY(run.result());
    // The first "9784062630863" (the old one) went; the appended one stays.
    QCOMPARE(bulk->toPlainText(), QStringLiteral("9784780802047\n9784062630863\n9784062144490"));
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetDownload);
    QCOMPARE(readFile(context.exchangeFile), QByteArray("9784062630863\n"));
}

void PluginsTest::selectExportWritesTheFindListInItsOrder()
{
    ProgramHome home;
    installPlugin(home, "probe_menu", "menu.so");
    // Three volumes of 本 stored out of code order, and one other title.
    QString collection;
    // Each line is a code and a title followed by 69 commas, so it has 71 comma-separated fields.
    for (const char* codeAndTitle : {"9784000000005,本", "9784000000003,本", "9784000000099,他", "9784000000004,本"})
        collection += QString::fromUtf8(codeAndTitle) + QString(69, u',') + QStringLiteral("\r\n");
    home.writeText(QStringLiteral("data/BaseData.dat"), collection);
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString target = home.path(QStringLiteral("found.txt"));
    const QString exchange = home.path(QStringLiteral("temp/Temp.dat"));
    QAction* menuItem = itemCalled(window.actions().mnuMainPulgin, QStringLiteral("メニュー ver:1.2"));
    const auto codesInFile = [&] {
        QStringList codes;
        // The file is decoded and split on CRLF, and the first field of each line is the code.
        for (const QString& line : decodeText(readFile(target)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            codes.append(line.section(u',', 0, 0));
        return codes;
    };

    // No search yet: false, and the old file is gone.
    writeFile(target, "stale");
    // "select" names the target file the plug-in is to write the find list to.
    writeCommands(home, "select " + target.toUtf8() + '\n');
    menuItem->trigger();
    // With no search yet, the result is "0\n" and the stale target file is deleted.
    QCOMPARE(readFile(exchange), QByteArray("0\n"));
    QVERIFY(!QFile::exists(target));

    // A title search typed on the search page; the find list sorts by code.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    SearchPage* page = window.search()->page();
    QTest::mouseClick(page->txtTitle, Qt::LeftButton);
    QTRY_VERIFY(page->txtTitle->hasFocus());
    // 本 has no key code, so it is sent as the text of an unknown key.
    QTest::sendKeyEvent(QTest::Click, page->txtTitle, Qt::Key_unknown, QStringLiteral("本"), Qt::NoModifier);
    QTest::mouseClick(page->btnFindDetails, Qt::LeftButton);
    // The three 本 lines match and the 他 line does not.
    QCOMPARE(window.browser()->findModel()->rowCount(), 3);

    menuItem->trigger();
    QCOMPARE(readFile(exchange), QByteArray("1\n"));
    // The file starts with the bytes FF FE, the UTF-16 little-endian byte-order mark.
    QVERIFY(readFile(target).startsWith("\xFF\xFE"));
    // The codes come out in code order (…3, …4, …5), not in the order they were stored.
    QCOMPARE(codesInFile(), (QStringList{"9784000000003", "9784000000004", "9784000000005"}));

    // From a lookup thread the list is read on the window's thread.
    const PluginCallContext context{home.path(QStringLiteral("data/")), exchange};
    // The same select command, run by ProbeWorker on a pool thread, must give the same three rows.
    QFuture<bool> run = QtConcurrent::run([&] {
        RecordingMessages threadMessages;
        return RunPluginWorker(home.path(QStringLiteral("DLL/menu.so")), QStringLiteral("ProbeWorker"),
                               QStringLiteral("select %1\n").arg(target), context, threadMessages);
    });
    QTRY_VERIFY(run.isFinished());
    QCOMPARE(readFile(exchange), QByteArray("1\n"));
    QCOMPARE(codesInFile().size(), 3);

    // A reload forgets the search: false again, and no file left behind.
    QVERIFY(window.Load());
    menuItem = itemCalled(window.actions().mnuMainPulgin, QStringLiteral("メニュー ver:1.2"));
    menuItem->trigger();
    QCOMPARE(readFile(exchange), QByteArray("0\n"));
    QVERIFY(!QFile::exists(target));
    // None of the runs above raised a message in the window.
    QVERIFY(messages.messages.isEmpty());
}

QUILLERY_GUI_TEST_MAIN(PluginsTest)
#include "plugins_test.moc"
