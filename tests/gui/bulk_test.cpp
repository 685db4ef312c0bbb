// The bulk registration page as a user works it: codes typed into the list,
// the lookup run with the shipped plug-ins against recorded answers, the
// found volumes reviewed, then registered or dropped; codes collected by
// keyword and new-release searches.

#include "app/main_pages.h"
#include "app/main_window.h"
#include "datafolders/data_folder_page.h"
#include "browse/category_browser.h"
#include "browse/row_list_model.h"
#include "collection/item_numbers.h"
#include "collection/record_line.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "support/local_http_server.h"
#include "support/barcode_pictures.h"
#include "support/recorded_books.h"
#include "scan/barcode_scanning.h"
#include "scan/scan_window.h"

#include <QAction>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Start arguments holding only the program name, so no start switch applies;
// startSwitchRunsTheBulkLookup passes "/i" and codes instead.
const QStringList kPlainStart = {QStringLiteral("quillery")};

// A shipped plug-in in the program's plug-in folder, asking the local server.
void installShipped(const ProgramHome& home, const QString& name, const LocalHttpServer& server,
                    const QByteArray& extra = {})
{
    // QFile::copy does not create missing folders and fails if the target already exists, so the
    // DLL folder is made first.
    QDir().mkpath(home.path(QStringLiteral("DLL")));
    // Copies the built plug-in NAME.so from the shipped plug-in folder into the program's DLL
    // folder under the same name.
    QVERIFY(QFile::copy(QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/") + name + QStringLiteral(".so"),
                        home.path(QStringLiteral("DLL/")) + name + QStringLiteral(".so")));
    // The ini beside the plug-in shares its base name. Any extra sections come first, then a
    // [Service] section whose BaseUrl is the local server's root plus a trailing slash. Lines end
    // in CRLF. For example, the keyword test adds [Name] and [Option] this way.
    writeFile(home.path(QStringLiteral("DLL/")) + name + QStringLiteral(".ini"),
              extra + "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "/\r\n");
}

// Only ISBN, Title and Author1 are set; every other field stays empty. The array has kLastItem + 1
// slots, so each item index up to kLastItem can be written.
QString volumeLine(const QString& isbn, const QString& title, const QString& author = {})
{
    // The array is sized to the last item index plus one, so every Item index is in range.
    std::array<QString, kLastItem + 1> fields;
    fields[Item::ISBN] = isbn;
    fields[Item::Title] = title;
    fields[Item::Author1] = author;
    return recordLineFromFields(fields);
}

// Decodes the file and keeps only non-empty lines, so a trailing CRLF adds no entry. The tests use
// the count of these lines as the count of records.
QStringList lines(const QString& path)
{
    QStringList out;
    const QString text = decodeText(readFile(path));
    for (QStringView line : splitLines(text))
        if (!line.isEmpty())
            out.append(line.toString());
    return out;
}

// Matches the top-level menu text exactly, including the "(&F)" accelerator part. Returns nullptr
// when no title matches. Callers use the result directly, so the title must match.
QAction* menuNamed(MainWindow& window, const QString& title)
{
    for (QAction* top : window.menuBar()->actions())
        if (top->text() == title)
            return top;
    return nullptr;
}

bool tabShown(QTabWidget* tabs, QWidget* page)
{
    // Checks whether the page's tab is shown at all, not whether it is the current tab.
    return tabs->isTabVisible(tabs->indexOf(page));
}

// Types the codes into the list as a user does, one per line.
void typeCodes(MainWindow& window, const QStringList& codes)
{
    MainPages* p = window.pages();
    // Switches to the download page and its ISBN list page first, because the memo is only typed
    // into where a user would see it.
    p->setCurrentWidget(p->TabSheetDownload);
    p->downloadPages->setCurrentWidget(p->TabSheetDLISBN);
    // Activating the window and waiting for focus comes before typing. Focus can change after
    // activation, and key clicks sent earlier would not reach the memo as typed input.
    window.activateWindow();
    p->txtISBNLump->setFocus();
    QTRY_VERIFY(p->txtISBNLump->hasFocus());
    for (const QString& code : codes) {
        // Each code is followed by Return, which leaves one code per line. The text is added to
        // whatever the memo already holds.
        QTest::keyClicks(p->txtISBNLump, code);
        QTest::keyClick(p->txtISBNLump, Qt::Key_Return);
    }
}

void runLookup(MainWindow& window)
{
    // A finished run is judged by BtnDLSave becoming enabled. When nothing is found, Save stays
    // off (see summaryTellsEachCodeAndSearchGoesOn), so this helper is only for runs that find at
    // least one volume.
    QTest::mouseClick(window.pages()->BtnDLISBN, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.pages()->BtnDLSave->isEnabled(), 30000);
}

// The test plug-in "record_first" in the program's plug-in folder, with
// the files it reads in the data folder: what it answers for each code
// ("first-CODE.rec", else "first.rec") and the services it calls.
void installRecordPlugin(const ProgramHome& home, const QMap<QString, QByteArray>& dataFiles)
{
    // Same copy as installShipped, but the test plug-in comes from the test plug-in folder and
    // gets no ini.
    QDir().mkpath(home.path(QStringLiteral("DLL")));
    QVERIFY(QFile::copy(QStringLiteral(QUILLERY_TEST_PLUGIN_DIR "/record_first.so"),
                        home.path(QStringLiteral("DLL/record_first.so"))));
    // The plug-in's answer and call files go into data/, named by each key, e.g. "first-1111.rec"
    // or "first.calls".
    QDir().mkpath(home.path(QStringLiteral("data")));
    for (auto it = dataFiles.begin(); it != dataFiles.end(); ++it)
        writeFile(home.path(QStringLiteral("data/")) + it.key(), it.value());
}

QStringList memoCodes(MainWindow& window)
{
    // Splits on newlines and drops empty parts, so the empty line after the last typed Return does
    // not count as a code.
    return window.pages()->txtISBNLump->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

// QtTest runs each private slot as its own test case. Each case builds its own ProgramHome, server
// and window, so no state carries over between them. The moc include at the end is needed because
// Q_OBJECT sits in a .cpp file.
class BulkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tenCodesGiveEightRowsThatRegisterOnce();
    void cancelLeavesTheCollectionUntouched();
    void priorityListDrivesAHiddenEntryForm();
    void mixedListThroughTheShippedSources();
    void stopKeepsTheResultsAndTheUnhandledCodes();
    void summaryTellsEachCodeAndSearchGoesOn();
    void reLookupPutsTheCodeBackAndDropsTheRow();
    void keywordAndNewReleaseSearchesFillTheList();
    void fieldsTakeOnlyTheirKeys();
    void startSwitchRunsTheBulkLookup();
    void scannedPhotosFillTheListAndRegister();
    void isbn10CodeFindsItsVolumeAfterRegistration();
    void pluginReloadDuringTheRunIsRefused();
    void badAnswerIsNamedAndTheOtherVolumesKept();
};

void BulkTest::tenCodesGiveEightRowsThatRegisterOnce()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    // The recorded answers give ten codes. Eight of them are found, as the summary "8件…2件" below
    // confirms.
    const RecordedBooks books = routeRecordedBooks(server);
    // The collection starts with one kept volume. This is why registering eight found volumes
    // later gives nine lines.
    home.writeText(QStringLiteral("data/BaseData.dat"), volumeLine(QStringLiteral("9784000000024"), QStringLiteral("Kept")) + "\r\n");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();

    typeCodes(window, books.codes);
    // The button is clicked directly rather than through runLookup, so the locked-down state can
    // be checked while the run is still going.
    QTest::mouseClick(p->BtnDLISBN, Qt::LeftButton);
    // While it runs: the other pages are hidden and the menus off.
    QVERIFY(!tabShown(p, p->TabSheetKategorie));
    QVERIFY(!tabShown(p->downloadPages, p->TabSheetDLISBNSearch));
    QVERIFY(!menuNamed(window, QStringLiteral("ファイル(&F)"))->isEnabled());
    QVERIFY(!window.actions().mnuMainNew->isEnabled());
    QVERIFY(!p->BtnDLISBN->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLSave->isEnabled(), 30000);

    // Only the eight found codes become rows. The two unknown codes leave no row.
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 8);
    // Codes that were not found are taken off the list too; only codes the run did not finish go
    // back (see the stop test).
    QVERIFY(memoCodes(window).isEmpty());
    QCOMPARE(p->lblMessageDLL01->text(), QStringLiteral("  8件見つかりました。見つからなかったコード2件。"));
    // While results are shown, the store is bound to the exchange file, not to BaseData.dat.
    QCOMPARE(window.store().collectionPath(), window.programPaths().exchangeFile);
    QVERIFY(!window.actions().mnuMainNew->isEnabled());  // still off while results are shown
    QVERIFY(p->BtnDLCancel->isEnabled());
    QVERIFY(messages.messages.isEmpty());

    QTest::mouseClick(p->BtnDLSave, Qt::LeftButton);
    QVERIFY(!p->BtnDLSave->isEnabled());
    // 1 kept line + 8 registered = 9.
    QCOMPARE(lines(home.path(QStringLiteral("data/BaseData.dat"))).size(), 9);
    // After registering, the store is bound back to the collection file.
    QCOMPARE(window.store().collectionPath(), home.path(QStringLiteral("data/BaseData.dat")));
    QVERIFY(tabShown(p, p->TabSheetKategorie));
    QVERIFY(window.actions().mnuMainNew->isEnabled());
    QVERIFY(menuNamed(window, QStringLiteral("ファイル(&F)"))->isEnabled());
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 0);
    // The find page's code list receives all ten typed codes in order, including the two that were
    // not found.
    QCOMPARE(p->txtISBNs->toPlainText().split(u'\n', Qt::SkipEmptyParts), books.codes);
    QCOMPARE(p->currentWidget(), p->TabSheetFind);

    // The same codes again: the duplicate check leaves every one out.
    typeCodes(window, books.codes);
    runLookup(window);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 8);
    QTest::mouseClick(p->BtnDLSave, Qt::LeftButton);
    QCOMPARE(lines(home.path(QStringLiteral("data/BaseData.dat"))).size(), 9);
}

void BulkTest::cancelLeavesTheCollectionUntouched()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    const RecordedBooks books = routeRecordedBooks(server);
    home.writeText(QStringLiteral("data/BaseData.dat"), volumeLine(QStringLiteral("9784000000024"), QStringLiteral("Kept")) + "\r\n");
    // The raw bytes are kept so the check after Cancel can require an exact match, not just the
    // same line count.
    const QByteArray before = readFile(home.path(QStringLiteral("data/BaseData.dat")));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();
    typeCodes(window, books.codes.mid(0, 3));
    runLookup(window);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 3);

    // Deleting a found volume changes the exchange file only.
    QTreeView* list = p->ListViewDownload;
    list->setFocus();
    // Clicking the centre of row 0, column 1 selects that row, so Delete has a target.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    QVERIFY(list->selectionModel()->hasSelection());
    // Delete removes the volume from the results and rewrites the exchange file: 3 rows become 2,
    // and 3 lines become 2.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 2);
    QCOMPARE(lines(window.programPaths().exchangeFile).size(), 2);

    QTest::mouseClick(p->BtnDLCancel, Qt::LeftButton);
    // Cancel leaves BaseData.dat byte for byte as it was.
    QCOMPARE(readFile(home.path(QStringLiteral("data/BaseData.dat"))), before);
    // The store is back to the collection, which holds just the one kept volume.
    QCOMPARE(window.store().table().size(), size_t(1));
    // Cancel leaves the exchange file with the two lines the delete left.
    QCOMPARE(lines(window.programPaths().exchangeFile).size(), 2);  // the exchange file is not touched
    QVERIFY(tabShown(p, p->TabSheetDir));
    QVERIFY(tabShown(p->downloadPages, p->TabSheetDLISBNSearch));
    QVERIFY(p->BtnDLISBN->isEnabled());
    QVERIFY(!p->BtnDLCancel->isEnabled());
    QVERIFY(window.actions().mnuMainImport->isEnabled());
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 0);
}

void BulkTest::priorityListDrivesAHiddenEntryForm()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    const RecordedBooks books = routeRecordedBooks(server);
    // The SName value selects the search-priority list. DownloadDll.dat then lists the entries:
    // display name, function name and plug-in file. Here there is only the openBD lookup.
    home.writeText(QStringLiteral("data/ItemDownload.ini"), QStringLiteral("[PackageSearch]\r\nSName=↓登録画面－検索優先順位\r\n"));
    home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("\"ISBN検索 openBD 本\",DownlaodFunc,openbd_lookup.so\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();
    // The unknown code sits between two found ones. This checks that order is kept and that the
    // unknown code leaves no gap or row.
    const QStringList codes = {books.codes[0], books.unknown[0], books.codes[1]};
    typeCodes(window, codes);
    runLookup(window);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 2);
    QVERIFY(memoCodes(window).isEmpty());
    // No entry form window remains once the run has ended.
    QVERIFY(!window.entryForm());
    // No file named like the exchange file with "01" appended is left behind.
    QVERIFY(!QFile::exists(window.programPaths().exchangeFile + QStringLiteral("01")));
    QVERIFY(messages.messages.isEmpty());
    // One volume per found code, in the order of the codes, each with what
    // its own answer gave; the unknown code left nothing behind.
    const QStringList found = lines(window.programPaths().exchangeFile);
    QCOMPARE(found.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Store index i must hold the volume of the i-th found code, i.e. the codes' order with
        // the unknown one skipped.
        const TBase& volume = window.store().table()[size_t(i)];
        QCOMPARE(volume.text(Item::ISBN).toString(), books.codes[i]);
        QVERIFY(!volume.text(Item::Title).isEmpty());
        QVERIFY(found[i].contains(books.codes[i]));
    }
    // Different titles show that each volume came from its own answer, not from one answer reused.
    QVERIFY(window.store().table()[0].text(Item::Title) != window.store().table()[1].text(Item::Title));

    QTest::mouseClick(p->BtnDLSave, Qt::LeftButton);
    const QStringList registered = lines(home.path(QStringLiteral("data/BaseData.dat")));
    // This home had no BaseData.dat beforehand, so only the two registered volumes are in it.
    QCOMPARE(registered.size(), 2);
    QVERIFY(registered[0].contains(books.codes[0]) && registered[1].contains(books.codes[1]));
}

// Codes for openBD, for the NDL only, for Google Books only, one nobody
// knows and one that is no ISBN: the first three are registered, the last
// two are told apart in the summary and the invalid one stays in the list.
void BulkTest::mixedListThroughTheShippedSources()
{
    ProgramHome home;
    LocalHttpServer server;
    // All three shipped lookups are installed against the same local server, each with its own
    // ini.
    for (const char* name : {"openbd_lookup", "ndl_lookup", "googlebooks_lookup"})
        installShipped(home, QLatin1String(name), server);
    // The settings file sets [Download] RequestPause to 0 for this run of five codes.
    home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Download]\r\nRequestPause=0\r\n"));
    home.writeText(QStringLiteral("data/ItemDownload.ini"), QStringLiteral("[PackageSearch]\r\nSName=↓登録画面－検索優先順位\r\n"));
    // These three entries make up the priority list, in file order: openBD, then NDL, then Google
    // Books.
    home.writeText(QStringLiteral("data/DownloadDll.dat"),
                   QStringLiteral("\"ISBN検索 openBD 本\",DownlaodFunc,openbd_lookup.so\r\n"
                                  "\"ISBN検索 NDL 本\",DownlaodFunc,ndl_lookup.so\r\n"
                                  "\"ISBN検索 Google Books\",DownlaodFunc,googlebooks_lookup.so\r\n"));
    // Each service gets a route for its one known code, plus a catch-all route that answers "not
    // found" for any other code. openBD's "not found" is "[null]".
    server.route(QStringLiteral("/v1/get?isbn=9784780802047"),
                 {200, readFile(fixturePath(QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json")))});
    server.route(QStringLiteral("/v1/get"), {200, "[null]"});
    server.route(ndlPath(QStringLiteral("9784334779146")),
                 {200, readFile(fixturePath(QStringLiteral("ndl/sru_isbn_9784334779146_recordPacking_string.xml")))});
    server.route(QStringLiteral("/api/sru"), {200, ndlAnswer({})});
    server.route(googlePath(QStringLiteral("9780306406157")), {200, foreignGoogleAnswer()});
    server.route(QStringLiteral("/books/v1/volumes"), {200, "{\"kind\": \"books#volumes\", \"totalItems\": 0}"});
    // The last digit is not the check digit. The weighted sum of 978400000000 is 9+21+8+12 = 50,
    // so the check digit is 0, which makes 9784000000000 valid (it is simply unknown) while …001
    // is invalid.
    const QString invalid = QStringLiteral("9784000000001");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();
    typeCodes(window, {QStringLiteral("9784780802047"), QStringLiteral("9784334779146"), QStringLiteral("9780306406157"),
                       QStringLiteral("9784000000000"), invalid});
    runLookup(window);

    QCOMPARE(window.browser()->downloadModel()->rowCount(), 3);
    // The summary counts each kind separately: 3 found, 1 not found (…000), 1 invalid (…001).
    QCOMPARE(p->lblMessageDLL01->text(),
             QStringLiteral("  3件見つかりました。見つからなかったコード1件。正しくないコード1件。"));
    // The code that is not valid is told once and leaves the list.
    QVERIFY(memoCodes(window).isEmpty());
    QVERIFY(messages.messages.isEmpty());
    QTest::mouseClick(p->BtnDLSave, Qt::LeftButton);
    QHash<QString, TBase> registered;
    for (const QString& line : lines(home.path(QStringLiteral("data/BaseData.dat")))) {
        TBase volume;
        // Lines are keyed by ISBN, so the order in which they were registered does not matter to
        // the checks below.
        QVERIFY(ParseRecordLine(0, volume, line));
        registered.insert(volume.text(Item::ISBN).toString(), volume);
    }
    QCOMPARE(registered.size(), 3);
    QCOMPARE(registered[QStringLiteral("9784780802047")].text(Item::Title).toString(), QStringLiteral("おにぎりレシピ101"));
    // The volume found through NDL keeps the kana reading from the NDL answer.
    QCOMPARE(registered[QStringLiteral("9784334779146")].text(Item::TitleKana).toString(), QStringLiteral("ﾏﾖｲﾐﾁ"));
    QCOMPARE(registered[QStringLiteral("9780306406157")].text(Item::Title).toString(), QStringLiteral("Programming in Practice"));
}

void BulkTest::stopKeepsTheResultsAndTheUnhandledCodes()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    const RecordedBooks books = routeRecordedBooks(server);
    // The third code's answer stalls after its first byte; the user presses
    // 中止 meanwhile.
    server.route(QStringLiteral("/v1/get?isbn=") + books.codes[2], {200, "[null]", 1});
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();
    typeCodes(window, books.codes);
    QTest::mouseClick(p->BtnDLISBN, Qt::LeftButton);
    // Once the third request has arrived, the first two answers are in and the third is hanging.
    // This is when stop is triggered.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 3, 20000);
    // The stop action is looked up by its object name. It must exist and be enabled during the
    // run.
    QAction* stop = window.findChild<QAction*>(QStringLiteral("TBtnDownloadStop"));
    QVERIFY(stop && stop->isEnabled());
    stop->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLSave->isEnabled(), 30000);
    // Stop turns itself off once the run has ended.
    QVERIFY(!stop->isEnabled());

    QCOMPARE(window.browser()->downloadModel()->rowCount(), 2);
    QCOMPARE(lines(window.programPaths().exchangeFile).size(), 2);
    // The codes never asked for stay in the list for another run, and the
    // one whose answer the stop cut off goes back at the end; 検索 goes on
    // with them.
    QCOMPARE(memoCodes(window), books.codes.mid(3) + QStringList{books.codes[2]});
    QCOMPARE(p->lblMessageDLL01->text(),
             QStringLiteral("  2件見つかりました。未処理のコード8件。リストに残った8件は、もう一度「検索」で続けられます。"));
    QVERIFY(p->BtnDLISBN->isEnabled());
    // No request was sent after the stop.
    QCOMPARE(server.requests().size(), 3);
    QVERIFY(messages.messages.isEmpty());
}

void BulkTest::summaryTellsEachCodeAndSearchGoesOn()
{
    ProgramHome home;
    // This sets the [Download] TimeOut setting that the stalled answer below runs into, which is
    // reported as a communication failure.
    home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Download]\r\nTimeOut=1000\r\n"));
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    const RecordedBooks books = routeRecordedBooks(server);
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();

    // Nothing found: nothing to register, but the way back.
    typeCodes(window, {books.unknown[0]});
    QTest::mouseClick(p->BtnDLISBN, Qt::LeftButton);
    // With nothing found, Save stays off. The end of the run is recognised by Cancel becoming
    // enabled instead.
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLCancel->isEnabled(), 30000);
    QVERIFY(!p->BtnDLSave->isEnabled());
    QCOMPARE(p->lblMessageDLL01->text(), QStringLiteral("  0件見つかりました。見つからなかったコード1件。"));
    QVERIFY(p->txtDLSummary->isVisible());
    // The summary lists each outcome as a heading with its count, then each code indented by four
    // spaces.
    QCOMPARE(p->txtDLSummary->toPlainText(), QStringLiteral("見つかりませんでした（1件）\n    ") + books.unknown[0]);

    // A found code, one that is not valid, one whose answer stalls, and one
    // never asked for: the stall stops the run.
    const QString invalid = QStringLiteral("9784000000001");
    // The third element of the route sets how the answer stalls. Here it is 0, which sets up the
    // stall named in the comment above.
    server.route(QStringLiteral("/v1/get?isbn=") + books.codes[2], {200, "[{\"summary\":{}}]", 0});
    typeCodes(window, {books.codes[0], invalid, books.codes[2], books.codes[3]});
    QVERIFY(p->BtnDLISBN->isEnabled());
    QTest::mouseClick(p->BtnDLISBN, Qt::LeftButton);
    // Cancel is off while the run is going.
    QVERIFY(!p->BtnDLCancel->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLSave->isEnabled(), 30000);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 1);
    QCOMPARE(p->lblMessageDLL01->text(),
             QStringLiteral("  1件見つかりました。正しくないコード1件。通信に失敗したコード1件。未処理のコード1件。"
                            "リストに残った2件は、もう一度「検索」で続けられます。"));
    QCOMPARE(p->txtDLSummary->toPlainText(),
             QStringLiteral("見つかりました（1件）\n    %1\nコードが正しくありません（1件）\n    %2\n"
                            "通信に失敗しました：時間内に応答がありませんでした（1件）\n    %3\n未処理（1件）\n    %4")
                 .arg(books.codes[0], invalid, books.codes[2], books.codes[3]));
    // The code that is not valid was told once and left the list.
    QCOMPARE(memoCodes(window), (QStringList{books.codes[3], books.codes[2]}));

    // 検索 again goes on with the list; the volumes found stay. The code that
    // stalled answers now; the one never asked for is not known.
    routeRecordedBooks(server);
    QTest::mouseClick(p->BtnDLISBN, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLSave->isEnabled(), 30000);
    // 1 row kept from before + 1 new = 2. A new 検索 adds to the shown results instead of replacing
    // them.
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 2);
    QVERIFY(memoCodes(window).isEmpty());
    // The label counts only this run: 1 found, 1 not found.
    QCOMPARE(p->lblMessageDLL01->text(), QStringLiteral("  1件見つかりました。見つからなかったコード1件。"));
    QVERIFY(messages.messages.isEmpty());

    QTest::mouseClick(p->BtnDLSave, Qt::LeftButton);
    // This home had no kept volume, so the two registered volumes are the whole file.
    QCOMPARE(lines(home.path(QStringLiteral("data/BaseData.dat"))).size(), 2);
    // Registering hides the summary again.
    QVERIFY(!p->txtDLSummary->isVisible());
}

void BulkTest::reLookupPutsTheCodeBackAndDropsTheRow()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    const RecordedBooks books = routeRecordedBooks(server);
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();
    typeCodes(window, books.codes.mid(0, 2));
    runLookup(window);
    QTreeView* list = p->ListViewDownload;
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 1)).center());
    // View row 1 is mapped to its store index before the menu is used, because the row is removed
    // afterwards.
    const int record = window.browser()->downloadModel()->recordAt(1);
    const QString isbn = window.store().table()[size_t(record)].text(Item::ISBN).toString();

    // The popup, chosen from the keyboard as a user would.
    whenShown<QMenu>([](QMenu* menu) {
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("再ISBN検索"));
        // Down from no highlighted action moves to the first action, which was just checked to be
        // 再ISBN検索. Return then triggers it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Q_EMIT list->customContextMenuRequested(list->visualRect(list->model()->index(1, 1)).center());
    // Only that row's ISBN goes back into the list. The row leaves both the view and the exchange
    // file: 2 becomes 1.
    QCOMPARE(memoCodes(window), QStringList{isbn});
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 1);
    QCOMPARE(lines(window.programPaths().exchangeFile).size(), 1);
}

void BulkTest::keywordAndNewReleaseSearchesFillTheList()
{
    ProgramHome home;
    LocalHttpServer server;
    // The extra ini labels the three search fields from [Name] and turns on the new-release search
    // with NewVolume=1.
    installShipped(home, QStringLiteral("ndl_search"), server, "[Name]\r\n1=書名\r\n2=著者\r\n3=出版社\r\n[Option]\r\nNewVolume=1\r\n");
    server.route(QStringLiteral("/api/opensearch"),
                 {200, readFile(fixturePath(QStringLiteral("ndl/opensearch_title_CleanArchitecture_1hit.xml")))});
    // Two volumes share one author. The new-release search later asks by that author.
    home.writeText(QStringLiteral("data/BaseData.dat"),
                   QStringList{volumeLine(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("青山 剛昌")),
                               volumeLine(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("青山 剛昌"))}
                           .join(QStringLiteral("\r\n")));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();
    p->setCurrentWidget(p->TabSheetDownload);
    p->downloadPages->setCurrentWidget(p->TabSheetDLISBNSearch);
    // The field labels come from the plug-in ini's [Name] section.
    QCOMPARE(p->lblFind1->text(), QStringLiteral("書名"));
    QCOMPARE(p->lblFind3->text(), QStringLiteral("出版社"));

    p->txtFind1->setFocus();
    QTRY_VERIFY(p->txtFind1->hasFocus());
    QTest::keyClicks(p->txtFind1, QStringLiteral("Clean Architecture"));
    QTest::mouseClick(p->BtnDLISBNSearch, Qt::LeftButton);
    // While the keyword search runs, the find tab is hidden. It comes back when the search ends.
    QVERIFY(!tabShown(p, p->TabSheetFind));
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLISBNSearch->isEnabled(), 20000);
    // The one hit's code is written into the list, and the page switches to the ISBN list page.
    QCOMPARE(memoCodes(window), QStringList{QStringLiteral("9784048930659")});
    QCOMPARE(p->downloadPages->currentWidget(), p->TabSheetDLISBN);
    QVERIFY(tabShown(p, p->TabSheetFind));
    QCOMPARE(p->lblMessageDLL01->text(), QStringLiteral("  1件のコードを取得しました。"));

    // New releases: a two-digit year is refused before anything is asked.
    p->downloadPages->setCurrentWidget(p->TabSheetDLISBNSearch);
    p->rdoNewSearch->setFocus();
    QTest::keyClick(p->rdoNewSearch, Qt::Key_Space);
    QVERIFY(!p->txtFind1->isEnabled());
    QVERIFY(p->txtNowYear->isEnabled());
    p->txtNowYear->setFocus();
    QTRY_VERIFY(p->txtNowYear->hasFocus());
    p->txtNowYear->selectAll();
    // Only two digits are typed. The search is refused with a message and sends nothing, so the
    // request count stays at the one keyword request.
    QTest::keyClicks(p->txtNowYear, QStringLiteral("13"));
    QTest::mouseClick(p->BtnDLISBNSearch, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLISBNSearch->isEnabled(), 20000);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("年は4桁で入力してください")});
    QCOMPARE(server.requests().size(), 1);

    // 2024 and 5: one request for the one author of both volumes (200
    // results in all: one page).
    server.route(QStringLiteral("/api/opensearch"),
                 {200, readFile(fixturePath(QStringLiteral("ndl/opensearch_title_MeitanteiConan_200items.xml")))
                           .replace("<openSearch:totalResults>1736", "<openSearch:totalResults>200")});
    p->downloadPages->setCurrentWidget(p->TabSheetDLISBNSearch);
    p->txtNowYear->setFocus();
    p->txtNowYear->selectAll();
    QTest::keyClicks(p->txtNowYear, QStringLiteral("2024"));
    // Four digits complete the year, and focus moves on to the month by itself.
    QVERIFY(p->txtNowMonth->hasFocus());  // a full year moves on
    p->txtNowMonth->selectAll();
    QTest::keyClicks(p->txtNowMonth, QStringLiteral("5"));
    QTest::mouseClick(p->BtnDLISBNSearch, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLISBNSearch->isEnabled(), 20000);
    // One request covers the single author shared by both volumes. It asks by creator.
    QCOMPARE(server.requests().size(), 2);
    QVERIFY(server.requests()[1].contains("creator="));
    QVERIFY(memoCodes(window).size() > 50);
    // The keyword hit still heads the list. The new-release codes are appended after it.
    QCOMPARE(memoCodes(window).first(), QStringLiteral("9784048930659"));
    QCOMPARE(memoCodes(window)[1], QStringLiteral("9784408632803"));

    // A service that refuses: the page says which and why.
    server.route(QStringLiteral("/api/opensearch"), {503, "down"});
    p->downloadPages->setCurrentWidget(p->TabSheetDLISBNSearch);
    // Switching back to word search reuses the title still in the first field, so the refused
    // request is a keyword search.
    p->rdoWordSearch->setFocus();
    QTest::keyClick(p->rdoWordSearch, Qt::Key_Space);
    QTest::mouseClick(p->BtnDLISBNSearch, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(p->BtnDLISBNSearch->isEnabled(), 20000);
    QCOMPARE(p->lblMessageDLL01->text(),
             QStringLiteral("  【ISBN取得 NDL 和書】 で通信に失敗しました：サービスに拒否されました（HTTP 503）。"));
    QCOMPARE(p->txtDLSummary->toPlainText(), QStringLiteral("【ISBN取得 NDL 和書】\nサービスに拒否されました（HTTP 503）。"));
}

void BulkTest::fieldsTakeOnlyTheirKeys()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    MainPages* p = window.pages();
    // A partial ISBN-10 with its trailing hyphen and a Return, so the next keys start a new line.
    typeCodes(window, {QStringLiteral("4-87311-752-")});
    // Keypad * and a typed + both come out as X in the list, giving "XX" on the second line.
    QTest::keyClick(p->txtISBNLump, Qt::Key_Asterisk, Qt::KeypadModifier, -1);
    QTest::keyClicks(p->txtISBNLump, QStringLiteral("+"));
    QCOMPARE(p->txtISBNLump->toPlainText(), QStringLiteral("4-87311-752-\nXX"));

    p->setCurrentWidget(p->TabSheetDownload);
    p->downloadPages->setCurrentWidget(p->TabSheetDLISBNSearch);
    p->rdoNewSearch->setFocus();
    QTest::keyClick(p->rdoNewSearch, Qt::Key_Space);
    p->txtNowMonth->setFocus();
    QTRY_VERIFY(p->txtNowMonth->hasFocus());
    p->txtNowMonth->clear();
    // In the month field only digits get in: "1a-2" leaves "12".
    QTest::keyClicks(p->txtNowMonth, QStringLiteral("1a-2"));
    QCOMPARE(p->txtNowMonth->text(), QStringLiteral("12"));
    QTest::keyClick(p->txtNowMonth, Qt::Key_Backspace);
    QCOMPARE(p->txtNowMonth->text(), QStringLiteral("1"));
}

void BulkTest::startSwitchRunsTheBulkLookup()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    const RecordedBooks books = routeRecordedBooks(server);
    RecordingMessages messages;
    // The "/i" switch followed by the codes on one line starts the bulk lookup at startup, with no
    // clicks.
    MainWindow window(messages, {QStringLiteral("quillery"), QStringLiteral("/i"), books.codes.mid(0, 2).join(u' ')});
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.pages()->BtnDLSave->isEnabled(), 30000);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 2);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetDownload);
    // Codes given on one line are taken off the list one by one all the same,
    // and the search after registration finds both volumes.
    QVERIFY(memoCodes(window).isEmpty());
    QTest::mouseClick(window.pages()->BtnDLSave, Qt::LeftButton);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetFind);
    // After registration, the find list shows both volumes.
    QCOMPARE(window.pages()->ListViewFind->model()->rowCount(), 2);
}

void BulkTest::scannedPhotosFillTheListAndRegister()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    const RecordedBooks books = routeRecordedBooks(server);
    // Through the hidden entry form, which splits a book's two codes again.
    home.writeText(QStringLiteral("data/ItemDownload.ini"), QStringLiteral("[PackageSearch]\r\nSName=↓登録画面－検索優先順位\r\n"));
    home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("\"ISBN検索 openBD 本\",DownlaodFunc,openbd_lookup.so\r\n"));
    // Three photos: a book's back with both codes, a code with its add-on,
    // and a shelf with a new book beside the first one again.
    const QString second = withCheckDigit(QStringLiteral("192097901500"));
    const QString folder = home.path(QStringLiteral("photos"));
    QDir().mkpath(folder);
    const QSize size(1280, 720);
    // The book back shows both of a book's codes. It is saved as JPEG at quality 90, so it is read
    // through lossy compression.
    QVERIFY(canvasWith(size, {{bookBackPicture(books.codes[0], second), QPoint(300, 150)}})
                .save(folder + QStringLiteral("/back.jpg"), "JPG", 90));
    // A barcode with the add-on "51200". Only the main code is expected in the list.
    QVERIFY(canvasWith(size, {{barcodePicture(books.codes[1], 3, 120, QStringLiteral("51200")), QPoint(200, 200)}})
                .save(folder + QStringLiteral("/addon.png")));
    // The shelf repeats the first book's back beside a new code. This repeat gives the duplicate
    // count of 1.
    QVERIFY(canvasWith(QSize(1800, 900), {{barcodePicture(books.codes[2]), QPoint(60, 200)},
                                          {bookBackPicture(books.codes[0], second), QPoint(950, 150)}})
                .save(folder + QStringLiteral("/shelf.png")));

    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    // The main window must be active before the scan window is opened, so the later activation
    // check means something.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    MainPages* p = window.pages();
    p->setCurrentWidget(p->TabSheetDownload);
    p->downloadPages->setCurrentWidget(p->TabSheetDLISBN);
    QTest::mouseClick(p->BtnDLScan, Qt::LeftButton);
    ScanWindow* scan = window.scanning().window();
    QVERIFY(scan);
    QTRY_VERIFY(scan->isActiveWindow());
    // The file dialog's answer is prepared before Alt+O opens it.
    answerFilesDialog(folder, {QStringLiteral("back.jpg"), QStringLiteral("addon.png"), QStringLiteral("shelf.png")});
    QTest::keyClick(scan, Qt::Key_O, Qt::AltModifier);
    // The wait ends when reading has finished and the results list holds at least seven entries.
    QTRY_VERIFY_WITH_TIMEOUT(!scan->readingFiles() && scan->lstResults->count() >= 7, 20000);
    // The back's two codes are joined on one line. The add-on is not kept. The shelf adds only
    // codes[2]. So there are 3 added and 1 duplicate, matching lblCount below.
    QCOMPARE(memoCodes(window), QStringList({books.codes[0] + second, books.codes[1], books.codes[2]}));
    QCOMPARE(scan->lblCount->text(), QStringLiteral("追加 3件　重複 1件"));
    // Escape closes the scan window, and scanning() then no longer returns one.
    QTest::keyClick(scan, Qt::Key_Escape);
    QTRY_VERIFY(!window.scanning().window());

    runLookup(window);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 3);
    QVERIFY(memoCodes(window).isEmpty());
    // The joined line still gives a volume under codes[0], because the entry form splits the two
    // codes again.
    const TBase& back = window.store().table()[0];
    QCOMPARE(back.text(Item::ISBN).toString(), books.codes[0]);
    QVERIFY(!back.text(Item::Title).isEmpty());
    QTest::mouseClick(p->BtnDLSave, Qt::LeftButton);
    const QStringList registered = lines(home.path(QStringLiteral("data/BaseData.dat")));
    QCOMPARE(registered.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(registered[i].contains(books.codes[i]));
    QVERIFY(messages.messages.isEmpty());
}

// A book typed by its ISBN-10 is stored with the ISBN-13 the service
// gives; the search after 登録 lists it by the code the user typed.
void BulkTest::isbn10CodeFindsItsVolumeAfterRegistration()
{
    ProgramHome home;
    LocalHttpServer server;
    installShipped(home, QStringLiteral("openbd_lookup"), server);
    routeRecordedBooks(server);
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    typeCodes(window, {QStringLiteral("4062630869")});
    // 4062630869 becomes 978406263086 plus a check digit. The weighted sum is 117, so the check
    // digit is 3, giving 9784062630863 as stored below.
    runLookup(window);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 1);
    QTest::mouseClick(window.pages()->BtnDLSave, Qt::LeftButton);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetFind);
    RowListModel* found = window.browser()->findModel();
    QCOMPARE(found->rowCount(), 1);
    // The found row maps back to a store record holding the ISBN-13, even though the search
    // started from the ISBN-10.
    QCOMPARE(window.store().table()[size_t(found->recordAt(0))].text(Item::ISBN), u"9784062630863");
}

// A plug-in of the search priority list asks for a reload while the hidden
// entry form saves each code's volume into the run's result file. The
// reload would bind the collection back to BaseData.dat and the volumes
// would be saved there: it is refused, once told, and every volume waits
// in the results until 登録.
void BulkTest::pluginReloadDuringTheRunIsRefused()
{
    ProgramHome home;
    // Every code gets the same "Found" volume, and the plug-in's "refresh" call asks for the
    // reload.
    installRecordPlugin(home, {{QStringLiteral("first.rec"), volumeLine(QString(), QStringLiteral("Found")).toUtf8()},
                               {QStringLiteral("first.calls"), "refresh\n"}});
    home.writeText(QStringLiteral("data/ItemDownload.ini"), QStringLiteral("[PackageSearch]\r\nSName=↓登録画面－検索優先順位\r\n"));
    // The priority list's one entry is the test plug-in.
    home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("first,DownlaodFunc,record_first.so\r\n"));
    home.writeText(QStringLiteral("data/BaseData.dat"), volumeLine(QStringLiteral("9784000000024"), QStringLiteral("Kept")) + "\r\n");
    const QByteArray before = readFile(home.path(QStringLiteral("data/BaseData.dat")));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    typeCodes(window, {QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("3333")});
    runLookup(window);
    // During the run, the collection file is not written, and the store stays bound to the
    // exchange file.
    QCOMPARE(readFile(home.path(QStringLiteral("data/BaseData.dat"))), before);
    QCOMPARE(window.store().collectionPath(), window.programPaths().exchangeFile);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 3);
    // Three codes each ask for a reload, but the refusal is told only once.
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.texts().front().startsWith(QStringLiteral("検索・一括登録の実行中のため")));

    // The plug-in answered the same volume for each code: 登録's duplicate
    // check registers it once, beside the volume kept.
    QTest::mouseClick(window.pages()->BtnDLSave, Qt::LeftButton);
    const QStringList registered = lines(home.path(QStringLiteral("data/BaseData.dat")));
    // The kept line plus one "Found" line. The duplicate check drops the other two copies.
    QCOMPARE(registered.size(), 2);
    QVERIFY(registered[1].contains(QStringLiteral("Found")));
}

// The PackageSearch plug-in answers one code with a line whose values
// moved a column: that code is named, and the volumes of the others are
// shown and registered.
void BulkTest::badAnswerIsNamedAndTheOtherVolumesKept()
{
    ProgramHome home;
    // "two words" replaces "@" after recordLineFromFields has built the line, so the space gets
    // none of the handling the builder gives field text. The line then reads as one field too many
    // ("項目が多すぎます").
    const QString shifted = volumeLine(QString(), QStringLiteral("@")).replace(u'@', QStringLiteral("two words"));
    installRecordPlugin(home, {{QStringLiteral("first-1111.rec"), volumeLine(QString(), QStringLiteral("One")).toUtf8()},
                               {QStringLiteral("first-2222.rec"), shifted.toUtf8()},
                               {QStringLiteral("first-3333.rec"), volumeLine(QString(), QStringLiteral("Three")).toUtf8()}});
    // Here ItemDownload.ini names the plug-in directly through SName, FName and File, with no
    // priority list.
    home.writeText(QStringLiteral("data/ItemDownload.ini"),
                   QStringLiteral("[PackageSearch]\r\nSName=first\r\nFName=DownlaodFunc\r\nFile=record_first.so\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.show();
    typeCodes(window, {QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("3333")});
    runLookup(window);
    QCOMPARE(window.browser()->downloadModel()->rowCount(), 2);
    QCOMPARE(lines(window.programPaths().exchangeFile).size(), 2);
    // The rejected 2222 answer takes no slot, so the 3333 volume sits at store index 1.
    QCOMPARE(window.store().table()[1].text(Item::Title), u"Three");
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.texts().front().contains(QStringLiteral("2222：項目が多すぎます")));
    // A rejected answer is reported for its code only; the store does not mark the load as
    // incomplete.
    QVERIFY(!window.store().loadIncomplete());
}

// Defines main() for the GUI test, running every slot of BulkTest.
QUILLERY_GUI_TEST_MAIN(BulkTest)
#include "bulk_test.moc"
