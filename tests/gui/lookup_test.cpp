// The entry form's online lookup and the acquisition settings dialog,
// driven as a user drives them: the code typed into the focused code field,
// the search button or Enter, the candidate dialog's buttons, the settings
// dialog's lists and fields; then what reached the form and the files.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/stop_flag.h"
#include "browse/thumbnail_list.h"
#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "common/elided_label.h"
#include "entry/cover_list_view.h"
#include "entry/download_show_dialog.h"
#include "entry/entry_form.h"
#include "entry/entry_lookup.h"
#include "entry/isbn_search_set_dialog.h"
#include "gui_test_support.h"
#include "io/text_codec.h"
#include "plugins/secret_store.h"
#include "settings/ini_file.h"
#include "support/local_http_server.h"
#include "support/barcode_pictures.h"
#include "scan/barcode_scanning.h"
#include "scan/scan_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QToolBar>
#include <QTreeView>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// The code under which the recorded openBD answer is served; the cover path uses the same digits.
const QString kOnigiri = QStringLiteral("9784780802047");
const QString kCoverPath = QStringLiteral("/cover/9784780802047.jpg");

// Builds one collection line from (item, text) pairs. Items that are not named stay empty, and
// each item indexes the array directly, so it must lie in 0..kLastItem.
QString record(std::initializer_list<std::pair<int, QString>> values)
{
    std::array<QString, kLastItem + 1> f;
    for (const auto& [item, text] : values)
        f[size_t(item)] = text;
    return recordLineFromFields(f);
}

// A program folder with plug-ins installed, a collection, and the main
// window on screen.
struct Fixture {
    ProgramHome home;
    // Records the message boxes the program would show; tests read their kinds and texts, and set
    // agree to answer questions Yes or No.
    RecordingMessages messages;
    LocalHttpServer server;
    // Created only by start(). It is declared last, so it is destroyed first, while the messages
    // it holds by reference are still alive.
    std::unique_ptr<MainWindow> window;

    // A non-empty collection becomes the collection file's only line, ended by CRLF.
    explicit Fixture(const QString& collection = {})
    {
        // The plug-in folder exists even when a test installs no plug-in.
        QDir().mkpath(home.path(QStringLiteral("DLL")));
        // Straight to the local server, whatever the machine's proxy.
        // A server that stalls is given up after a second, not ten.
        home.writeText(QStringLiteral("temp/Setting.ini"),
                       QStringLiteral("[Proxy]\r\nProxy=1\r\n[Download]\r\nTimeOut=1000\r\n"));
        if (!collection.isEmpty())
            home.writeText(QStringLiteral("data/BaseData.dat"), collection + QStringLiteral("\r\n"));
        // The recorded answer's cover is served here too: the form fetches
        // it after a fill, and no test reaches the internet.
        QByteArray answer = readFile(fixturePath(QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json")));
        answer.replace("https://cover.openbd.jp/9784780802047.jpg", server.url(kCoverPath).toUtf8());
        server.route(QStringLiteral("/v1/get?isbn=") + kOnigiri, {200, answer});
        server.route(kCoverPath, {200, jpeg({120, 180}, Qt::darkGreen)});
        // The stop flag is process-wide. It is cleared here and again in the destructor, so that a
        // Stop pressed in one test cannot end the next test's run.
        processStopFlag().clear();
    }
    ~Fixture() { processStopFlag().clear(); }

    // Copies a built plug-in into the plug-in folder and writes an ini beside it whose BaseUrl,
    // with a trailing slash, points at the local server, so requests such as /v1/get?isbn=...
    // reach the routes set above.
    void installShipped(const char* name)
    {
        // A failing QVERIFY returns only from this helper, not from the test that called it.
        const QString target = home.path(QStringLiteral("DLL/")) + QLatin1String(name) + QStringLiteral(".so");
        QVERIFY(QFile::copy(QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/") + QLatin1String(name) + QStringLiteral(".so"),
                            target));
        writeFile(home.path(QStringLiteral("DLL/")) + QLatin1String(name) + QStringLiteral(".ini"),
                  "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "/\r\n");
    }
    // Copies a test plug-in under the file name given, which is the name the priority list's third
    // column refers to.
    void installTest(const char* target, const char* fileName)
    {
        QVERIFY(QFile::copy(QStringLiteral(QUILLERY_TEST_PLUGIN_DIR "/") + QLatin1String(target) + QStringLiteral(".so"),
                            home.path(QStringLiteral("DLL/")) + QLatin1String(fileName)));
    }
    void start()
    {
        // The window is built only after every setup file is written.
        window = std::make_unique<MainWindow>(messages, QStringList{QStringLiteral("quillery")});
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // This is null until a volume is opened, which is why the waits below test form() before they
    // use it.
    TfrmEntry* form() const { return window->entryForm(); }
    QLineEdit* codeField() const { return qobject_cast<QLineEdit*>(form()->control(Item::ISBN)); }
    QString field(int item) const { return form()->fieldText(item); }

    // Insert opens the form on a new volume.
    void openNewVolume()
    {
        // Insert is sent to the main window, so that window is activated first.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_Insert);
        QTRY_VERIFY(form() && form()->isActiveWindow());
    }
    // The first node and its only title clicked, Enter: the volume is open
    // for editing.
    void openFirstVolume()
    {
        openTheFirstNodesOnlyTitle(*window);
        QTRY_VERIFY(form() && form()->isActiveWindow());
        // The opened volume must be the collection's first record, index 0.
        QCOMPARE(form()->shownRecord(), 0);
    }
    // The code typed into the code field, then Enter (where the cursor is
    // after typing) or the search button.
    void lookUp(const QString& code, bool withEnter, Qt::KeyboardModifiers enterModifiers = Qt::NoModifier)
    {
        // Page 0 holds the code field; a control on a hidden page would not take the click or the
        // focus.
        form()->pages()->setCurrentIndex(0);
        click(codeField());
        QCOMPARE(QApplication::focusWidget(), codeField());
        // Ctrl+A selects any earlier code, so the typed code replaces it instead of being
        // appended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), code);
        if (withEnter)
            QTest::keyClick(QApplication::focusWidget(),
                            enterModifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, enterModifiers);
        else
            click(form()->BtnBaseNetSearch);
    }
    // Shows the field's page, clicks into the field and types: ASCII as
    // keys, Japanese as the input method commits it.
    void type(int item, const QString& text)
    {
        // The page that contains the control is found by ancestry and shown first, because a
        // hidden control cannot take the click.
        QWidget* control = form()->control(item);
        for (int page = 0; page < form()->pages()->count(); ++page)
            if (form()->pages()->widget(page)->isAncestorOf(control))
                form()->pages()->setCurrentIndex(page);
        click(control);
        QCOMPARE(QApplication::focusWidget(), control);
        // If any character is at 0x80 or above, the whole text is committed through one
        // QInputMethodEvent, because key clicks cannot type Japanese.
        bool ascii = true;
        for (QChar c : text)
            ascii &= c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(control, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(control, &commit);
        }
    }
    // Waits up to 20 seconds, which leaves room for the plug-ins and for the one-second download
    // timeout.
    void waitForEnd() const { QTRY_VERIFY_WITH_TIMEOUT(!form()->lookup()->running(), 20000); }
    QStringList collectionLines() const
    {
        QStringList lines;
        // The file is decoded with the program's codec. Blank lines, including the one after the
        // final CRLF, are dropped.
        const QString text = decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))));
        for (QStringView line : splitLines(text))
            if (!line.isEmpty())
                lines << line.toString();
        return lines;
    }
};

}  // namespace

class LookupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newVolumeFillsItsEmptyFieldsFromOpenBd();
    void badCodeAndDuplicateStopBeforeAnyPlugin();
    void existingVolumeMergesThroughTheCandidateDialog_data();
    void existingVolumeMergesThroughTheCandidateDialog();
    void candidateDialogTickButtonsAndCancel();
    void priorityListPluginsFillInTurnAndABrokenOneIsSkipped();
    void stopEndsTheRunBeforeTheNextPlugin();
    void failureOrNothingFoundIsTold_data();
    void failureOrNothingFoundIsTold();
    void twoBarCodesFillClassificationAndPrice();
    void scannedBookBackFillsTheCodeAndLooksItUp();
    void settingsDialogRoundTrips();
    void settingsDialogCancelAndItsEdgeCases();
    void newDataFolderStartsWithTheShippedSources();
};

void LookupTest::newVolumeFillsItsEmptyFieldsFromOpenBd()
{
    Fixture f;
    f.installShipped("openbd_lookup");
    f.start();
    f.openNewVolume();
    // The publisher is typed before the lookup. Because the lookup fills only empty fields, this
    // text must survive it.
    f.type(Item::Publication, QStringLiteral("自分で入れた出版社"));
    // Before any lookup there is no progress to show.
    QVERIFY(!f.form()->ProgressBarEntry->isVisible());
    // The size is taken now so the checks below can show that the lookup panel never resizes the
    // form.
    const QSize size = f.form()->size();
    // A hyphenated code keeps the cursor in the field: the keypad's Enter
    // looks it up.
    f.lookUp(QStringLiteral("978-4-7808-0204-7"), true, Qt::KeypadModifier);
    // The panel shows while the run lasts; the form's controls are off.
    QVERIFY(f.form()->lookup()->running() || !f.form()->pnlISBNSearchMessage->isVisible());
    f.waitForEnd();

    // A found book is filled in without any message box.
    QVERIFY(f.messages.messages.isEmpty());
    QVERIFY(!f.form()->pnlISBNSearchMessage->isVisible());
    QVERIFY(f.form()->pages()->isEnabled() && f.form()->btnBaseSave->isEnabled());
    // With no priority list the default plug-in ran, under the PackageSearch name.
    QCOMPARE(f.form()->pnlMessageDLL->text(), QStringLiteral("【ISBN検索 openBD 本】 にて検索"));
    // One plug-in out of one gives the count "1/1" and a full bar, and the bar hides once the run
    // ends.
    QCOMPARE(f.form()->lblCountEntry->text(), QStringLiteral("1/1"));
    QCOMPARE(f.form()->ProgressBarEntry->value(), 100);
    QVERIFY(!f.form()->ProgressBarEntry->isVisible());
    QCOMPARE(f.field(Item::Title), QStringLiteral("おにぎりレシピ101"));
    QCOMPARE(f.field(Item::Author1), QStringLiteral("山田玲子"));
    // The three date fields, joined, read 2014, 04 and 08.
    QCOMPARE(f.field(Item::FirstY) + f.field(Item::FirstM) + f.field(Item::FirstD), QStringLiteral("20140408"));
    QCOMPARE(f.field(Item::Publication), QStringLiteral("自分で入れた出版社"));
    QCOMPARE(f.form()->size(), size);  // the lookup panel came and went in place

    // Saved, it is in the collection file as shown.
    click(f.form()->btnBaseSave);
    const QStringList lines = f.collectionLines();
    QCOMPARE(lines.size(), 1);
    // The saved fields are numbered by item from 1, so item n sits at list index n - 1.
    const QStringList fields = splitCommaText(lines[0]);
    QCOMPARE(fields.at(Item::Title - 1), QStringLiteral("おにぎりレシピ101"));
    QCOMPARE(fields.at(Item::Publication - 1), QStringLiteral("自分で入れた出版社"));

    // The progress display: integer percent and the count; a maximum of 0
    // changes nothing; the next volume starts at 0.
    f.form()->EntryWaitBarEntryView(3, 7);
    QCOMPARE(f.form()->ProgressBarEntry->value(), 42);
    QCOMPARE(f.form()->lblCountEntry->text(), QStringLiteral("3/7"));
    // A maximum of 0 must leave the display as it was, so the label still reads 3/7.
    f.form()->EntryWaitBarEntryView(5, 0);
    QCOMPARE(f.form()->lblCountEntry->text(), QStringLiteral("3/7"));
    // A new volume resets the bar to 0 and empties the count.
    click(f.form()->btnVolumeNew);
    QCOMPARE(f.form()->ProgressBarEntry->value(), 0);
    QCOMPARE(f.form()->lblCountEntry->text(), QString());
}

void LookupTest::badCodeAndDuplicateStopBeforeAnyPlugin()
{
    // The stored 4-7808-0204-0 is the ISBN-10 form of kOnigiri, so it counts as the same book.
    Fixture f(record({{Item::ISBN, QStringLiteral("4-7808-0204-0")}, {Item::Title, QStringLiteral("既存")}}));
    f.installTest("record_first", "first.so");
    // A priority list line holds the shown name, the function name as written, and the plug-in
    // file.
    f.home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("一,DownlaodFunc,first.so\r\n"));
    f.start();
    f.openNewVolume();

    // This code ends in 0 where the valid check digit is 7, so only the bad-code message is shown
    // and no plug-in starts.
    f.lookUp(QStringLiteral("978-4-7808-0204-0"), false);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("ISBNが間違っています。")});
    QVERIFY(!f.form()->lookup()->running());

    // The same book as a stored ISBN-10: asked, and No ends it.
    f.messages.clear();
    // With agree false, the duplicate question is answered No.
    f.messages.agree = false;
    f.lookUp(QStringLiteral("9784780802047"), true);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("ISBNが重複しているデータがあります。検索を続けますか。")});
    QVERIFY(!f.form()->lookup()->running());
    // The test plug-in writes runs.log when it runs, so the missing log shows that no plug-in was
    // reached.
    QVERIFY(!QFile::exists(f.home.path(QStringLiteral("data/runs.log"))));

    f.messages.agree = true;
    // Answered Yes, the run goes ahead and the plug-in leaves its log.
    f.lookUp(QStringLiteral("9784780802047"), true);
    f.waitForEnd();
    QVERIFY(QFile::exists(f.home.path(QStringLiteral("data/runs.log"))));
}

void LookupTest::existingVolumeMergesThroughTheCandidateDialog_data()
{
    // overwrite chooses between the Overwrite and Fill buttons; the other three columns give what
    // the title, the slash-joined date and the publisher must read afterwards.
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("publisher");
    // Blanks only: the year-only date counts as typed, so it stays whole.
    QTest::newRow("空欄を埋める") << false << QStringLiteral("おにぎりレシピ101") << QStringLiteral("2010//")
                                  << QStringLiteral("自社");
    // Overwrite: every fetched part replaces its field; the unticked
    // publisher row keeps the user's text.
    QTest::newRow("上書き保存") << true << QStringLiteral("おにぎりレシピ101") << QStringLiteral("2014/04/08")
                                << QStringLiteral("自社");
}

void LookupTest::existingVolumeMergesThroughTheCandidateDialog()
{
    QFETCH(bool, overwrite);
    QFETCH(QString, title);
    QFETCH(QString, date);
    QFETCH(QString, publisher);
    // The stored volume has a title, a year without month or day, and a publisher.
    Fixture f(record({{Item::ISBN, kOnigiri}, {Item::Title, QStringLiteral("仮の書名")}, {Item::FirstY, QStringLiteral("2010")},
                      {Item::Publication, QStringLiteral("自社")}}));
    f.installShipped("openbd_lookup");
    // Key 12=0 in [sDownload] makes candidate row 12, the publisher's row, start unticked; the
    // other rows start ticked.
    f.home.writeText(QStringLiteral("data/ItemDownload.ini"), QStringLiteral("[sDownload]\r\n12=0\r\n"));
    f.start();
    f.openFirstVolume();
    // The title is cleared first so that filling blanks has one to fill.
    f.form()->pages()->setCurrentIndex(0);
    click(f.form()->control(Item::Title));
    QTest::keyClick(f.form()->control(Item::Title), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.form()->control(Item::Title), Qt::Key_Delete);

    // For a volume that is already stored, the result goes to a candidate dialog instead of
    // straight into the form.
    f.lookUp(kOnigiri, false);
    f.waitForEnd();
    TfrmDownloadShow* dialog = f.form()->lookup()->candidates();
    QVERIFY(dialog && dialog->isVisible());
    // Row 1 holds the title and row 24 the date in slash form.
    QCOMPARE(dialog->ListViewDownload->rowCount(), 33);
    QCOMPARE(dialog->ListViewDownload->item(1, 1)->text(), QStringLiteral("おにぎりレシピ101"));
    QCOMPARE(dialog->ListViewDownload->item(24, 1)->text(), QStringLiteral("2014/04/08"));
    QCOMPARE(dialog->ListViewDownload->item(12, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog->ListViewDownload->item(1, 0)->checkState(), Qt::Checked);
    // Nothing reaches the form before a button is pressed.
    QCOMPARE(f.field(Item::Title), QString());
    // Selecting a row shows its value in full below.
    click(dialog->ListViewDownload->viewport());
    dialog->ListViewDownload->selectRow(29);
    // The memo shows the row's CRLF line breaks as LF, because QPlainTextEdit stores line breaks
    // as "\n".
    QCOMPARE(dialog->Memo->toPlainText(), QString(dialog->rows()[29].value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    click(overwrite ? dialog->btnOverwrite : dialog->btnFill);
    // The dialog is gone once its button has applied the merge.
    QTRY_VERIFY(!f.form()->lookup()->candidates());
    QCOMPARE(f.field(Item::Title), title);
    // Filling blanks keeps "2010" with an empty month and day, which join to "2010//"; overwriting
    // replaces all three parts.
    QCOMPARE(f.field(Item::FirstY) + u'/' + f.field(Item::FirstM) + u'/' + f.field(Item::FirstD), date);
    QCOMPARE(f.field(Item::Publication), publisher);
    QCOMPARE(f.form()->PanelTitle01->text(), QStringLiteral(" おにぎりレシピ101 /  / 山田玲子"));
    // The cover area follows the merged record: its caption names the new
    // title and the fetched cover becomes its thumbnail.
    QCOMPARE(f.field(Item::FrontCover), f.server.url(kCoverPath));
    // The cover is fetched after the fill, so the test waits for that before counting thumbnails.
    QTRY_VERIFY(!f.form()->coverPending());
    QCOMPARE(f.form()->ListViewImage->count(), 1);
    QCOMPARE(f.form()->ListViewImage->item(0)->text(), QStringLiteral("おにぎりレシピ101"));
    QVERIFY(!f.form()->ListViewImage->item(0)->icon().isNull());
}

void LookupTest::candidateDialogTickButtonsAndCancel()
{
    Fixture f(record({{Item::ISBN, kOnigiri}, {Item::Title, QStringLiteral("仮の書名")},
                      {Item::Publication, QStringLiteral("自社")}}));
    f.installShipped("openbd_lookup");
    f.home.writeText(QStringLiteral("data/ItemDownload.ini"), QStringLiteral("[sDownload]\r\n12=0\r\n"));
    f.start();
    f.openFirstVolume();
    // Opens a new lookup each time. The QVERIFYs sit in void lambdas called at once, because
    // QVERIFY returns from the enclosing function, and this lambda returns a pointer.
    const auto candidates = [&] {
        // The window system gives the form the keyboard back once a dialog
        // closed; the offscreen platform leaves that to the test.
        f.form()->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(f.form())); }();
        f.lookUp(kOnigiri, false);
        f.waitForEnd();
        TfrmDownloadShow* dialog = f.form()->lookup()->candidates();
        [&] { QVERIFY(dialog && dialog->isVisible()); }();
        return dialog;
    };
    // Counts the rows whose column 0 is ticked.
    const auto ticked = [](TfrmDownloadShow* dialog) {
        int n = 0;
        for (int row = 0; row < dialog->ListViewDownload->rowCount(); ++row)
            n += dialog->ListViewDownload->item(row, 0)->checkState() == Qt::Checked;
        return n;
    };

    // Nothing ticked: overwriting takes nothing.
    TfrmDownloadShow* dialog = candidates();
    // 32 rows are ticked: all of them except row 12, which the ini unticks.
    QCOMPARE(ticked(dialog), 32);
    click(dialog->btnUncheckAll);
    QCOMPARE(ticked(dialog), 0);
    // With nothing ticked, Overwrite leaves the stored title in place.
    click(dialog->btnOverwrite);
    QTRY_VERIFY(!f.form()->lookup()->candidates());
    QCOMPARE(f.field(Item::Title), QStringLiteral("仮の書名"));

    // Escape closes it without a change.
    dialog = candidates();
    // The dialog is activated so that the Escape sent to the focus widget reaches it.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!f.form()->lookup()->candidates());
    QCOMPARE(f.field(Item::Title), QStringLiteral("仮の書名"));

    // Everything ticked, the row the permissions left out too.
    dialog = candidates();
    // Check All also ticks row 12, so the fetched publisher replaces "自社".
    click(dialog->btnCheckAll);
    QCOMPARE(ticked(dialog), 33);
    // The text is read before the press, because the dialog goes away after it.
    const QString publisher = dialog->ListViewDownload->item(12, 1)->text();
    QVERIFY(!publisher.isEmpty());
    click(dialog->btnOverwrite);
    QTRY_VERIFY(!f.form()->lookup()->candidates());
    QCOMPARE(f.field(Item::Title), QStringLiteral("おにぎりレシピ101"));
    QCOMPARE(f.field(Item::Publication), publisher);
}

void LookupTest::priorityListPluginsFillInTurnAndABrokenOneIsSkipped()
{
    Fixture f;
    f.installTest("record_first", "first.so");
    f.installTest("record_second", "second.so");
    // Three entries, of which the middle one names a file that is not installed.
    f.home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("一番,DownlaodFunc,first.so\r\n消えた,DownlaodFunc,gone.so\r\n二番,DownlaodFunc,second.so\r\n"));
    f.home.writeText(QStringLiteral("data/first.rec"), record({{Item::Title, QStringLiteral("一番の書名")}}));
    // The first plug-in gives only a title; the second gives a title and an author.
    f.home.writeText(QStringLiteral("data/second.rec"), record({{Item::Title, QStringLiteral("二番の書名")}, {Item::Author1, QStringLiteral("二番の著者")}}));
    f.start();
    f.openNewVolume();
    f.lookUp(QStringLiteral("9784062630863"), true);
    f.waitForEnd();

    // The first plug-in's title stays, because the field was already filled when the second ran;
    // the second's author fills the field that was still empty.
    QCOMPARE(f.field(Item::Title), QStringLiteral("一番の書名"));
    QCOMPARE(f.field(Item::Author1), QStringLiteral("二番の著者"));
    // The missing plug-in is told once, by name, and the run goes on to the next entry.
    QCOMPARE(f.messages.messages.size(), 1);
    QVERIFY(f.messages.messages[0].text.startsWith(QStringLiteral("DLLがありません。")));
    QVERIFY(f.messages.messages[0].text.contains(QStringLiteral("gone.so")));
    // The panel names the last plug-in that ran, and the count 3/3 includes the skipped entry.
    QCOMPARE(f.form()->pnlMessageDLL->text(), QStringLiteral("【二番】 にて検索"));
    QCOMPARE(f.form()->lblCountEntry->text(), QStringLiteral("3/3"));
}

void LookupTest::stopEndsTheRunBeforeTheNextPlugin()
{
    Fixture f;
    f.installTest("record_first", "first.so");
    f.installTest("record_second", "second.so");
    f.home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("一番,DownlaodFunc,first.so\r\n二番,DownlaodFunc,second.so\r\n"));
    f.home.writeText(QStringLiteral("data/first.rec"), record({{Item::Title, QStringLiteral("一番の書名")}}));
    f.home.writeText(QStringLiteral("data/second.rec"), record({{Item::Author1, QStringLiteral("二番の著者")}}));
    // While this file exists the first plug-in keeps running; removing it further down lets that
    // plug-in return.
    const QString hold = f.home.path(QStringLiteral("data/first.hold"));
    f.home.writeText(QStringLiteral("data/first.hold"), QString());
    f.start();
    f.openNewVolume();
    // Records the enabled state of every widget under pnlBottom, so that after the run it can be
    // compared with the state before.
    const auto bottomStates = [&] {
        QList<bool> states;
        for (QWidget* w : f.form()->findChild<QWidget*>(QStringLiteral("pnlBottom"))->findChildren<QWidget*>())
            states << w->isEnabled();
        return states;
    };
    const QList<bool> before = bottomStates();
    const QSize size = f.form()->size();
    f.lookUp(QStringLiteral("9784062630863"), true);

    // While the first plug-in runs the window answers: the panel shows, the
    // form is locked and refuses to close, and the stop button works.
    QTRY_VERIFY(QFile::exists(f.home.path(QStringLiteral("data/runs.log"))));
    QVERIFY(f.form()->pnlISBNSearchMessage->isVisible());
    QCOMPARE(f.form()->size(), size);  // the panel stands in for the commands
    QVERIFY(f.form()->ProgressBarEntry->isVisible());
    QCOMPARE(f.form()->lblCountEntry->text(), QStringLiteral("1/2"));
    // One plug-in out of two gives the count 1/2 and 50 percent.
    QCOMPARE(f.form()->ProgressBarEntry->value(), 50);
    QVERIFY(!f.form()->pages()->isEnabled());
    QVERIFY(!f.form()->btnBaseSave->isEnabled());
    // The close request is refused while the run lasts, and the user is told why.
    f.form()->close();
    QVERIFY(f.form() && f.form()->isVisible());
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("現在この画面を閉じることができません。")});
    // Stop is pressed while the first plug-in is still held; the run must end when it returns,
    // without starting the second.
    click(f.form()->btnEntryStop);
    // A thumbnail pass starting in the main window meanwhile leaves the
    // lookup's Stop alone.
    ThumbnailList* thumbnails = f.window->detailThumbnails();
    QToolBar* bar = f.window->pages()->ListViewDetails->parentWidget()->findChild<QToolBar*>();
    // Switches the detail list to small thumbnails, starting a thumbnail pass while the lookup is
    // still stopping.
    click(bar->widgetForAction(thumbnails->modeButton(ListViewMode::SmallThumbnails)));
    QCOMPARE(thumbnails->mode(), ListViewMode::SmallThumbnails);
    QVERIFY(QFile::remove(hold));
    f.waitForEnd();

    QCOMPARE(f.field(Item::Title), QStringLiteral("一番の書名"));
    // The second plug-in never ran, so the author stays empty.
    QCOMPARE(f.field(Item::Author1), QString());
    QFile log(f.home.path(QStringLiteral("data/runs.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log holds a single line, written by the first plug-in for the typed code.
    QCOMPARE(QString::fromUtf8(log.readAll()), QStringLiteral("first|9784062630863\n"));
    QVERIFY(!f.form()->pnlISBNSearchMessage->isVisible());
    QCOMPARE(f.form()->size(), size);
    QVERIFY(f.form()->pages()->isEnabled());
    // The end gives back what the start locked, and no more.
    QCOMPARE(bottomStates(), before);
}

void LookupTest::failureOrNothingFoundIsTold_data()
{
    // status and body are what the server answers; stallAfter and cutAfter go into the route
    // unchanged; closed points the plug-in at an unused port; warning picks Warning over
    // Information as the message kind; told is the exact text.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("stallAfter");
    QTest::addColumn<int>("cutAfter");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("told");
    const QString failed = QStringLiteral("【ISBN検索 openBD 本】 で 9784780802047 を検索できませんでした。\r\n");
    const QByteArray book = "[{\"summary\":{\"isbn\":\"9784780802047\",\"title\":\"おにぎり\"}}]";
    // A 200 answer of "[null]" means the book was not found, which is told as information, not as
    // a failure.
    QTest::newRow("not found") << 200 << QByteArray("[null]") << -1 << -1 << false << false
                               << QStringLiteral("9784780802047 は見つかりませんでした。\r\n"
                                                 "検索したサービス： 【ISBN検索 openBD 本】");
    QTest::newRow("refused") << 429 << QByteArray("busy") << -1 << -1 << false << true
                             << failed + QStringLiteral("サービスに拒否されました（HTTP 429）。");
    // The fixture set the download timeout to 1000 ms, so this row gives up after about a second.
    QTest::newRow("stalled") << 200 << book << 0 << -1 << false << true
                             << failed + QStringLiteral("時間内に応答がありませんでした。");
    QTest::newRow("cut short") << 200 << book << -1 << 12 << false << true
                               << failed + QStringLiteral("応答が途中で切れました。");
    QTest::newRow("no connection") << 200 << book << -1 << -1 << true << true
                                   << failed + QStringLiteral("接続できませんでした。\r\n接続を拒否されました。");
}

void LookupTest::failureOrNothingFoundIsTold()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, stallAfter);
    QFETCH(int, cutAfter);
    QFETCH(bool, closed);
    QFETCH(bool, warning);
    QFETCH(QString, told);
    Fixture f;
    f.installShipped("openbd_lookup");
    // Replaces the fixture's route for the code with this row's answer.
    f.server.route(QStringLiteral("/v1/get?isbn=") + kOnigiri, {status, body, stallAfter, 0, cutAfter});
    if (closed)
        writeFile(f.home.path(QStringLiteral("DLL/openbd_lookup.ini")),
                  QStringLiteral("[Service]\r\nBaseUrl=http://127.0.0.1:%1/\r\n").arg(unusedLocalPort()).toUtf8());
    f.start();
    f.openNewVolume();
    f.lookUp(kOnigiri, true);
    f.waitForEnd();

    // The count is polled because the message may come after the run has ended.
    QTRY_COMPARE(f.messages.messages.size(), 1);
    QCOMPARE(f.messages.messages[0].kind, warning ? MessageKind::Warning : MessageKind::Information);
    QCOMPARE(f.messages.messages[0].text, told);
    // Nothing half-read reached the form, and it is usable again.
    QCOMPARE(f.field(Item::Title), QString());
    QVERIFY(f.form()->pages()->isEnabled());
    // The focus goes back to the code field, ready for a new code.
    QCOMPARE(QApplication::focusWidget(), f.codeField());
}

void LookupTest::twoBarCodesFillClassificationAndPrice()
{
    Fixture f;
    f.installTest("record_first", "first.so");
    f.home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("一番,DownlaodFunc,first.so\r\n"));
    f.start();
    f.openNewVolume();
    // The 26 digits are kOnigiri followed by 1920077013004. The form keeps the first 13 as the
    // ISBN and takes 0077 and 1300 from the second code.
    f.lookUp(QStringLiteral("97847808020471920077013004"), false);
    f.waitForEnd();
    QCOMPARE(f.field(Item::ISBN), kOnigiri);
    QCOMPARE(f.field(Item::KindCD), QStringLiteral("0077"));
    QCOMPARE(f.field(Item::Price), QStringLiteral("1300"));
    QFile log(f.home.path(QStringLiteral("data/runs.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The plug-in is handed the whole 26-digit string, not only the ISBN.
    QCOMPARE(QString::fromUtf8(log.readAll()), QStringLiteral("first|97847808020471920077013004\n"));
}

void LookupTest::scannedBookBackFillsTheCodeAndLooksItUp()
{
    Fixture f;
    f.installTest("record_first", "first.so");
    f.home.writeText(QStringLiteral("data/DownloadDll.dat"), QStringLiteral("一番,DownlaodFunc,first.so\r\n"));
    f.start();
    f.openNewVolume();
    f.form()->pages()->setCurrentIndex(0);
    click(f.form()->btnScan);
    // The scan button opened the main window's scanning window.
    ScanWindow* scan = f.window->scanning().window();
    QVERIFY(scan);
    QTRY_VERIFY(scan->isActiveWindow());
    // A photo of the book's back on the clipboard, pasted into the window.
    QApplication::clipboard()->setImage(
        canvasWith(QSize(1280, 720), {{bookBackPicture(kOnigiri, QStringLiteral("1920077013002")), QPoint(300, 150)}}));
    QTest::keyClick(scan, Qt::Key_V, Qt::ControlModifier);
    // The window closes and the lookup runs as Enter in the code field does.
    QTRY_VERIFY(!f.window->scanning().window());
    f.waitForEnd();
    QCOMPARE(f.field(Item::ISBN), kOnigiri);
    QCOMPARE(f.field(Item::KindCD), QStringLiteral("0077"));
    QCOMPARE(f.field(Item::Price), QStringLiteral("1300"));
    QFile log(f.home.path(QStringLiteral("data/runs.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // This log ends in 002, unlike the typed case's 004, so the code came from the picture.
    QCOMPARE(QString::fromUtf8(log.readAll()), QStringLiteral("first|97847808020471920077013002\n"));
}

namespace {

// Three test plug-ins are installed; both ini sections name older choices, and the priority list
// holds one installed file and one missing file. The window starts before the memory secret store
// is set.
struct SettingsFixture : Fixture {
    MemorySecretStore* secrets = nullptr;

    SettingsFixture()
    {
        installTest("record_first", "a_first.so");
        installTest("record_second", "b_second.so");
        installTest("probe_fetch", "fetch.so");
        home.writeText(QStringLiteral("data/ItemDownload.ini"),
                       QStringLiteral("[AddISBN]\r\nSName=前の取得\r\nFName=F1\r\nFile=old_fetch.so\r\n"
                                      "[PackageSearch]\r\nSName=前の検索\r\nFName=F2\r\nFile=old_search.so\r\n"));
        home.writeText(QStringLiteral("data/DownloadDll.dat"),
                       QStringLiteral("古い名前,DownlaodFunc,b_second.so\r\n消えた,DownlaodFunc,gone.so\r\n"));
        start();
        auto store = std::make_unique<MemorySecretStore>();
        // The window owns the store after the move; this raw pointer stays valid only while the
        // window lives.
        secrets = store.get();
        window->setSecretStore(std::move(store));
    }
    QString ini(const QString& section, const QString& key) const
    {
        // "(none)" is the default, so a missing key can be told apart from an empty value.
        return IniFile(home.path(QStringLiteral("data/ItemDownload.ini"))).readString(section, key, QStringLiteral("(none)"));
    }
    QStringList priorityFile() const
    {
        const QString text = decodeText(readFile(home.path(QStringLiteral("data/DownloadDll.dat"))));
        QStringList lines;
        for (QStringView line : splitLines(text))
            if (!line.isEmpty())
                lines << line.toString();
        return lines;
    }
    static QStringList entries(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Opens the dialog with `open`, lets `act` use it, and returns once it closed.
    void withDialog(const std::function<void()>& open, const std::function<void(TfrmISBNSearchSet*)>& act)
    {
        bool seen = false;
        whenShown<TfrmISBNSearchSet>([&](TfrmISBNSearchSet* d) {
            seen = true;
            act(d);
        });
        open();
        QVERIFY(seen);
    }
    void fromMenu(const std::function<void(TfrmISBNSearchSet*)>& act)
    {
        withDialog([this] { window->actions().mnuMainISBNSearchSet->trigger(); }, act);
    }
};

QPushButton* okButton(QDialog* d)
{
    return d->findChild<QPushButton*>(QStringLiteral("btnOK"));
}

void typeInto(QWidget* field, const QString& text)
{
    click(field);
    QTest::keyClicks(field, text);
}

}  // namespace

void LookupTest::settingsDialogRoundTrips()
{
    SettingsFixture f;
    f.fromMenu([&](TfrmISBNSearchSet* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("ｲﾝﾀｰﾈｯﾄﾃﾞｰﾀ取得設定"));
        // The current choices show without an entry chosen.
        QCOMPARE(d->comAddISBN->currentIndex(), -1);
        QCOMPARE(d->comAddISBN->placeholderText(), QStringLiteral("前の取得"));
        // The third entry of the search box is the priority-list choice.
        QCOMPARE(d->comPackageSearch->count(), 3);
        QCOMPARE(d->comPackageSearch->itemText(2), QStringLiteral("↓登録画面－検索優先順位"));
        // Only the installed file's line is shown, under its stored name; the line for gone.so is
        // not listed.
        QCOMPARE(SettingsFixture::entries(d->ListDownloadDll), QStringList{QStringLiteral("古い名前")});
        QCOMPARE(d->ClbDLL->count(), 33);
        QCOMPARE(d->comAddISBN->accessibleName(), QStringLiteral("取得は"));

        QTRY_COMPARE(QApplication::focusWidget(), d->comAddISBN);
        // Down picks the first entry, which is saved as "fetch" below.
        QTest::keyClick(d->comAddISBN, Qt::Key_Down);
        // End picks the last entry, the priority-list choice.
        QTest::keyClick(d->comPackageSearch, Qt::Key_End);
        // Refresh rebuilds the list from the installed lookup plug-ins under their own names;
        // fetch.so is not among them.
        click(d->btnRefreshi);
        QCOMPARE(SettingsFixture::entries(d->ListDownloadDll), (QStringList{"first", "second"}));
        // Selects "second", which the first Up then moves to the top.
        click(d->ListDownloadDll->viewport(), d->ListDownloadDll->visualItemRect(d->ListDownloadDll->item(1)).center());
        click(d->btnUP);
        click(d->btnUP);  // already first: nothing moves
        QCOMPARE(SettingsFixture::entries(d->ListDownloadDll), (QStringList{"second", "first"}));
        click(d->ClbDLL->viewport(), d->ClbDLL->visualItemRect(d->ClbDLL->item(5)).center());
        // Space unticks item 5, which is saved as false below.
        QTest::keyClick(d->ClbDLL, Qt::Key_Space);
        click(d->chkProxy);
        typeInto(d->txtAddress, QStringLiteral("proxy.example"));
        typeInto(d->txtPort, QStringLiteral("8080"));
        typeInto(d->txtUser, QStringLiteral("me"));
        typeInto(d->txtPassword, QStringLiteral("secret"));
        click(d->chkLocal);
        click(okButton(d));
    });

    QCOMPARE(f.ini(QStringLiteral("AddISBN"), QStringLiteral("SName")), QStringLiteral("fetch"));
    QCOMPARE(f.ini(QStringLiteral("AddISBN"), QStringLiteral("FName")), QStringLiteral("ProbeWorker"));
    QCOMPARE(f.ini(QStringLiteral("AddISBN"), QStringLiteral("File")), QStringLiteral("fetch.so"));
    QCOMPARE(f.ini(QStringLiteral("PackageSearch"), QStringLiteral("SName")), QStringLiteral("↓登録画面－検索優先順位"));
    // The priority-list choice is saved with an empty file name.
    QCOMPARE(f.ini(QStringLiteral("PackageSearch"), QStringLiteral("File")), QString());
    const IniFile download(f.home.path(QStringLiteral("data/ItemDownload.ini")));
    for (int row = 0; row < 33; ++row)
        QCOMPARE(download.readBool(u"sDownload", QString::number(row), row != 5), row != 5);
    // The file begins with the UTF-16 little-endian byte order mark FF FE.
    QCOMPARE(readFile(f.home.path(QStringLiteral("data/ItemDownload.ini"))).left(2), QByteArray("\xFF\xFE"));
    // Each line holds name, function and file, in the list's order, and the names are now the
    // plug-ins' own.
    QCOMPARE(f.priorityFile(), (QStringList{"second,DownlaodFunc,b_second.so", "first,DownlaodFunc,a_first.so"}));
    QCOMPARE(settingValue(f.home, QStringLiteral("Proxy"), QStringLiteral("Address")), QStringLiteral("proxy.example"));
    QCOMPARE(settingValue(f.home, QStringLiteral("Proxy"), QStringLiteral("Port")), QStringLiteral("8080"));
    QCOMPARE(settingValue(f.home, QStringLiteral("Proxy"), QStringLiteral("User")), QStringLiteral("me"));
    // The settings file has no password key; the password is kept only in the secret store.
    QVERIFY(!hasSetting(f.home, QStringLiteral("Proxy"), QStringLiteral("Pass")));
    QCOMPARE(f.secrets->secrets.value(proxyPasswordKey()), QStringLiteral("secret"));
    // The settings were read again at once.
    QCOMPARE(f.window->acquisitionSettings().proxy.Pass, QStringLiteral("secret"));
    QVERIFY(f.window->acquisitionSettings().proxy.Local);
    QCOMPARE(f.window->searchPriorityList().size(), 2);

    // Opened again, it shows what was saved.
    f.fromMenu([&](TfrmISBNSearchSet* d) {
        QCOMPARE(d->ClbDLL->item(5)->checkState(), Qt::Unchecked);
        QVERIFY(d->chkProxy->isChecked() && d->chkLocal->isChecked());
        QCOMPARE(d->txtPassword->text(), QStringLiteral("secret"));
        QCOMPARE(d->txtPassword->echoMode(), QLineEdit::Password);
        // reject() closes the dialog without saving.
        d->reject();
    });
}

void LookupTest::settingsDialogCancelAndItsEdgeCases()
{
    SettingsFixture f;
    // These snapshots let the Cancel case be compared byte for byte.
    const QByteArray download = readFile(f.home.path(QStringLiteral("data/ItemDownload.ini")));
    const QByteArray order = readFile(f.home.path(QStringLiteral("data/DownloadDll.dat")));
    const QByteArray settings = readFile(f.home.settingsFile());
    f.fromMenu([&](TfrmISBNSearchSet* d) {
        click(d->btnRefreshi);
        click(d->chkProxy);
        // Escape on the check list cancels the whole dialog, with the refresh and the proxy
        // change.
        QTest::keyClick(d->ClbDLL, Qt::Key_Escape);
    });
    QCOMPARE(readFile(f.home.path(QStringLiteral("data/ItemDownload.ini"))), download);
    QCOMPARE(readFile(f.home.path(QStringLiteral("data/DownloadDll.dat"))), order);
    QCOMPARE(readFile(f.home.settingsFile()), settings);

    // From the entry form's button, OK untouched: the two sections stay, the
    // removed plug-in leaves the file, the name is the plug-in's own.
    f.openNewVolume();
    // OK without a change keeps both sections as they were, even though their files are not
    // installed.
    f.withDialog([&] { click(f.form()->btnISBNSet); }, [&](TfrmISBNSearchSet* d) { click(okButton(d)); });
    QCOMPARE(f.ini(QStringLiteral("AddISBN"), QStringLiteral("SName")), QStringLiteral("前の取得"));
    QCOMPARE(f.ini(QStringLiteral("AddISBN"), QStringLiteral("File")), QStringLiteral("old_fetch.so"));
    QCOMPARE(f.ini(QStringLiteral("PackageSearch"), QStringLiteral("SName")), QStringLiteral("前の検索"));
    // The line for gone.so is dropped, and b_second.so is now named "second".
    QCOMPARE(f.priorityFile(), QStringList{QStringLiteral("second,DownlaodFunc,b_second.so")});

    // An emptied list is no file, and the lookup falls back to the default plug-in.
    f.withDialog([&] { click(f.form()->btnISBNSet); }, [&](TfrmISBNSearchSet* d) {
        click(d->ListDownloadDll->viewport(), d->ListDownloadDll->visualItemRect(d->ListDownloadDll->item(0)).center());
        click(d->btnDelete);
        QCOMPARE(d->ListDownloadDll->count(), 0);
        click(okButton(d));
    });
    // An emptied list deletes the file instead of writing an empty one.
    QVERIFY(!QFile::exists(f.home.path(QStringLiteral("data/DownloadDll.dat"))));
    QVERIFY(f.window->searchPriorityList().isEmpty());
    // The fallback setup holds a single plug-in, whose path ends in openbd_lookup.so.
    QCOMPARE(f.window->entryLookupSetup().plugins.size(), 1);
    QVERIFY(f.window->entryLookupSetup().plugins[0].path.endsWith(QStringLiteral("/openbd_lookup.so")));
}

// A new data folder asks openBD, then the NDL, then Google Books; the
// settings dialog shows that order and changes it, and a later load keeps
// the user's order.
void LookupTest::newDataFolderStartsWithTheShippedSources()
{
    Fixture f;
    f.installShipped("googlebooks_lookup");
    f.installShipped("ndl_lookup");
    f.installShipped("openbd_lookup");
    f.start();
    f.window->setSecretStore(std::make_unique<MemorySecretStore>());
    auto files = [&] {
        QStringList names;
        for (const TDLLSet& plugin : f.window->searchPriorityList())
            names << plugin.FilePath;
        return names;
    };
    // No priority list was written, so the order is the shipped one whatever the install order;
    // Google Books was installed first.
    QCOMPARE(files(), (QStringList{"openbd_lookup.so", "ndl_lookup.so", "googlebooks_lookup.so"}));
    QCOMPARE(f.window->entryLookupSetup().plugins.size(), 3);

    bool seen = false;
    whenShown<TfrmISBNSearchSet>([&](TfrmISBNSearchSet* d) {
        seen = true;
        // The list shows the plug-ins' own names.
        QCOMPARE(SettingsFixture::entries(d->ListDownloadDll),
                 (QStringList{"ISBN検索 openBD 本", "ISBN検索 NDL 本", "ISBN検索 Google Books"}));
        // Google Books before the NDL, from the keyboard.
        click(d->ListDownloadDll->viewport(), d->ListDownloadDll->visualItemRect(d->ListDownloadDll->item(0)).center());
        QTest::keyClick(d->ListDownloadDll, Qt::Key_End);
        // End moves the selection to row 2, Google Books, which Up then places above the NDL.
        QCOMPARE(d->ListDownloadDll->currentRow(), 2);
        click(d->btnUP);
        click(okButton(d));
    });
    f.window->actions().mnuMainISBNSearchSet->trigger();
    QVERIFY(seen);
    QCOMPARE(files(), (QStringList{"openbd_lookup.so", "googlebooks_lookup.so", "ndl_lookup.so"}));
    // A fresh Load reads the saved list and keeps the user's order.
    QVERIFY(f.window->Load());
    QCOMPARE(files(), (QStringList{"openbd_lookup.so", "googlebooks_lookup.so", "ndl_lookup.so"}));
    // Nothing was told during the whole sequence.
    QVERIFY(f.messages.messages.isEmpty());
}

QUILLERY_GUI_TEST_MAIN(LookupTest)
#include "lookup_test.moc"
