// Import, backup and restore from the main window: the import dialog and its
// settings, the wait window with its count and stop button, the backup's
// five file types, and an archive restored through the import dialog.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "app/stop_flag.h"
#include "collection/item_numbers.h"
#include "collection/record_line.h"
#include "datafolders/data_folder_page.h"
#include "exchange/backup_command.h"
#include "exchange/import_dialog.h"
#include "exchange/import_settings.h"
#include "exchange/lzh/lzh_reader.h"
#include "exchange/migration_window.h"
#include "exchange/wait_window.h"
#include "exchange/wait_window_services.h"
#include "gui_test_support.h"
#include "io/text_codec.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Start arguments handed to every MainWindow built in these tests; the list holds one entry, the
// program's own name, and nothing more.
const QStringList kPlainStart = {QStringLiteral("quillery")};

// Builds one stored record line in which only ISBN, Title and Volume are set; every other field
// stays an empty QString. The array has kLastItem + 1 slots, so each Item index up to kLastItem is
// valid. For example, volumeLine("41", "Same ISBN") gives a first volume with ISBN 41.
QString volumeLine(const QString& isbn, const QString& title)
{
    std::array<QString, kLastItem + 1> fields;
    fields[Item::ISBN] = isbn;
    fields[Item::Title] = title;
    fields[Item::Volume] = QStringLiteral("1");
    return recordLineFromFields(fields);
}

// Lists the titles in the store's table order, so tests can compare both which rows were kept and
// their order.
QStringList titlesOf(const MainWindow& window)
{
    QStringList titles;
    for (const TBase& volume : window.store().table())
        titles << volume.text(Item::Title).toString();
    return titles;
}

// What the wait window showed: its caption when it opened, and its count and
// bar when it went away.
class WaitWindowWatch : public QObject {
public:
    // The filter is installed on the application, so it sees events of every object, including
    // wait windows created after the watch. The destructor removes it so no filter outlives the
    // watch on the stack.
    WaitWindowWatch() { qApp->installEventFilter(this); }
    ~WaitWindowWatch() override { qApp->removeEventFilter(this); }
    // Set on each Show, so it holds the caption of the last window shown.
    QString caption;
    // Overwritten on each Hide. It stays empty if no wait window was hidden while the watch lived.
    QString lastCount;
    // -1 means no wait window has been hidden yet.
    int lastPercent = -1;
    // Counts Show events of wait windows. A test expecting no wait window checks that this is 0.
    int shown = 0;

protected:
    // Only observes: it returns false for every event, so no event is consumed. The cast skips
    // every object that is not a WaitWindow.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<WaitWindow*>(watched);
        if (!window)
            return false;
        if (event->type() == QEvent::Show) {
            ++shown;
            caption = window->windowTitle();
        } else if (event->type() == QEvent::Hide) {
            // Read at Hide because that is when the count and bar hold their final values, before
            // the window goes away.
            lastCount = window->countLabel()->text();
            lastPercent = window->bar()->value();
        }
        return false;
    }
};

// The file dialog shows its types with blanks normalised: the ideographic
// space of the captions comes out as a plain one.
QStringList simplified(const QStringList& types)
{
    // QString::simplified also trims both ends and collapses each run of blanks into one space.
    QStringList out;
    for (const QString& type : types)
        out << type.simplified();
    return out;
}

// The observers store steps as ints, so the step is cast before counting. The result is how many
// times that step ran, for example 1 for a single reload.
int countOf(const QList<int>& steps, LoadStep step)
{
    return int(steps.count(int(step)));
}

}  // namespace

// QtTest runs each private slot as a test case. A slot ending in _data supplies the rows for the
// slot of the same name.
class ExchangeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waitWindowShowsCountsAndStops();
    void importDialogShowsAndStoresItsSettings();
    void importThroughDialogCountsAndReloads();
    void stopButtonEndsTheImportKeepingWhatWasDone();
    void backupWritesTheChosenType_data();
    void backupWritesTheChosenType();
    void backupProposesADatedName();
    void archiveChosenInImportDialogIsRestored();
    void otherProgramsFileIsMappedCheckedAndImportedByKeys();
    void otherProgramsFileCanBeTypedIn();
};

void ExchangeTest::waitWindowShowsCountsAndStops()
{
    QWidget owner;
    owner.show();
    // Set before the window opens, so the check after it shows that opening a wait window clears a
    // leftover stop.
    processStopFlag().set();
    WaitWindowView(QStringLiteral("取得中"), &owner);
    QVERIFY(!processStopFlag().isSet());  // a new run starts unstopped
    WaitWindow* window = currentWaitWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("取得中"));
    QCOMPARE(window->countLabel()->text(), QStringLiteral("-/-"));
    QCOMPARE(window->stopButton()->text(), QStringLiteral("中止(&X)"));
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);

    struct Case {
        qint64 current, maximum;
        int percent;
        const char* label;
    };
    // The percent is current*100/maximum, truncated: 3/7 gives 300/7 = 42.86, shown as 42. A zero
    // maximum leaves the bar and label as they were, so {5, 0} still shows 29 and "29/100". 7/7
    // gives 100.
    const Case cases[] = {{3, 7, 42, "3/7"}, {29, 100, 29, "29/100"}, {5, 0, 29, "29/100"}, {7, 7, 100, "7/7"}};
    for (const Case& c : cases) {
        // WaitBarView returns true while an unstopped wait window is open. The later checks show
        // it returns false once the window is closed or stopped.
        QVERIFY(WaitBarView(c.current, c.maximum));
        QCOMPARE(window->bar()->value(), c.percent);
        QCOMPARE(window->countLabel()->text(), QString::fromLatin1(c.label));
    }

    // Closing by the program does not ask the run to stop.
    WaitWindowClose();
    QVERIFY(!processStopFlag().isSet());
    // With the window closed, updating the bar reports false even though no stop was asked for.
    QVERIFY(!WaitBarView(1, 2));

    // The stop button and Escape both stop and end the window.
    WaitWindowView(QString(), &owner);
    // An empty caption gives the window a default caption.
    QCOMPARE(currentWaitWindow()->windowTitle(), QStringLiteral("処理中"));
    currentWaitWindow()->stopButton()->click();
    QVERIFY(processStopFlag().isSet());
    QVERIFY(!WaitBarView(1, 2));
    WaitWindowView(QStringLiteral("x"), &owner);
    // QPointer turns null when the window is deleted, so the check after Escape can tell deletion
    // apart from hiding.
    QPointer<WaitWindow> escaped = currentWaitWindow();
    QTest::keyClick(escaped, Qt::Key_Escape);
    QVERIFY(processStopFlag().isSet());
    QVERIFY(!currentWaitWindow());
    // QTRY_VERIFY keeps processing events while it polls, so a deletion that happens a moment
    // later still counts.
    QTRY_VERIFY(!escaped);  // destroyed, not only hidden
}

void ExchangeTest::importDialogShowsAndStoresItsSettings()
{
    ProgramHome home;
    // Stored settings: duplicate check off, key items 1 and 6 off, overwrite on. The dialog must
    // show exactly these values.
    home.writeText(QStringLiteral("data/Setting.ini"),
                   QStringLiteral("[Inport]\r\nCheck=0\r\n1=0\r\n6=0\r\nOverWrite=1\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    // The dialog's settings are read back from Setting.ini in the window's data folder. This is
    // not the file ProgramHome::settingsFile() names.
    const QString settingsFile = window.dataFolder().folder + QStringLiteral("/Setting.ini");
    QList<int> steps;
    // Each load step is recorded, so the test can tell whether the window reloaded its data.
    window.setLoadStepObserver([&](LoadStep step) { steps << int(step); });

    bool seen = false;
    // Registered before the menu is triggered, because the dialog is modal and the trigger does
    // not return until the dialog closes.
    whenShown<ImportDialog>([&](ImportDialog* dialog) {
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("バックアップをインポート"));
        auto* chkOld = dialog->findChild<QCheckBox*>(QStringLiteral("ChkOld"));
        auto* chkCheck = dialog->findChild<QCheckBox*>(QStringLiteral("chkCheck"));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ClbCheck"));
        auto* overwrite = dialog->findChild<QRadioButton*>(QStringLiteral("rdoOverWrite"));
        auto* keep = dialog->findChild<QRadioButton*>(QStringLiteral("rdoNotOverWrite"));
        auto* import = dialog->findChild<QPushButton*>(QStringLiteral("btnImport"));
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        // Every control is looked up by object name, and the test stops here if one is missing,
        // before any of them is used.
        QVERIFY(chkOld && chkCheck && list && overwrite && keep && import && cancel);
        QCOMPARE(chkOld->text(), QStringLiteral("Quillery Ver1 のバックアップをインポートする"));
        QCOMPARE(chkCheck->text(), QStringLiteral("重複チェックを行う"));
        QCOMPARE(keep->text(), QStringLiteral("上書きしない"));
        QCOMPARE(overwrite->text(), QStringLiteral("上書きする"));
        QCOMPARE(import->text(), QStringLiteral("インポート(&S)"));
        QCOMPARE(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ(&X)"));
        QVERIFY(import->isDefault());
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        // Each note must be the whole text of one label. The note checked next is only part of a
        // label, so it is searched in all the label texts joined.
        for (const char* note : {"重複チェック項目", "データの並び順は", "この設定は一括登録時にも使用されます。",
                                 "LZH形式のファイルをインポートするときは設定に関わらず", "全て上書きされます。"})
            QVERIFY2(labels.contains(QString::fromUtf8(note)), note);
        QVERIFY(labels.join(u'\n').contains(QStringLiteral("「ｲﾝﾎﾟｰﾄﾌｫｰﾏｯﾄ.csv」を参考にして下さい。")));

        // The stored settings are shown: key items by their names in key order.
        const ItemNames names;
        // Row i shows the caption of kDuplicateKeyItems[i]. Keys 1=0 and 6=0 uncheck rows 1 and 6;
        // every other row is checked.
        QCOMPARE(list->count(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(list->item(i)->text(), names.itemCaption(kDuplicateKeyItems[size_t(i)]));
            QCOMPARE(list->item(i)->checkState(), (i == 1 || i == 6) ? Qt::Unchecked : Qt::Checked);
        }
        // Check=0 leaves the check box clear, and OverWrite=1 selects the overwrite radio button.
        QVERIFY(!chkCheck->isChecked());
        QVERIFY(overwrite->isChecked());
        QVERIFY(!chkOld->isChecked());

        chkCheck->setChecked(true);
        list->item(0)->setCheckState(Qt::Unchecked);
        list->item(1)->setCheckState(Qt::Checked);
        keep->setChecked(true);
        // Cancelling the file choice keeps the dialog open, settings stored.
        QStringList types;
        // An empty path makes the file dialog cancel, while types still receives its file types.
        answerFileDialog(QString(), 0, &types);
        import->click();
        // The file dialog's types must be the import types with their blanks simplified.
        QCOMPARE(types, simplified(importFileTypes()));
        QVERIFY(dialog->isVisible());
        // The settings are written at the import click, even though no file was chosen.
        const ImportSettings stored = readImportSettings(settingsFile);
        QVERIFY(stored.check);
        QVERIFY(!stored.overwrite);
        // Traced from the edits above: row 0 turned off, row 1 turned on, and row 6 still off from
        // the stored file.
        const std::array<bool, 8> keys{false, true, true, true, true, true, false, true};
        QCOMPARE(stored.keyItems, keys);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Returns only after the handler closes the dialog with Escape.
    window.actions().mnuMainImport->trigger();
    QVERIFY(seen);
    QVERIFY(steps.isEmpty());  // nothing imported: no reload

    // Shown again as stored.
    whenShown<ImportDialog>([&](ImportDialog* dialog) {
        // A second opening shows the settings stored by the first one.
        const ImportSettings shown = dialog->shownSettings();
        QVERIFY(shown.check);
        QVERIFY(!shown.overwrite);
        QVERIFY(!shown.keyItems[0] && !shown.keyItems[6] && shown.keyItems[1]);
        dialog->reject();
    });
    window.actions().mnuMainImport->trigger();
    // The message text is printed if the check fails.
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

void ExchangeTest::importThroughDialogCountsAndReloads()
{
    ProgramHome home;
    // The stored record has ISBN "4-1". The test expects the imported "41" to match it as a
    // duplicate, so with "do not overwrite" that row is skipped and "Old" is kept.
    home.writeText(QStringLiteral("data/BaseData.dat"), volumeLine(QStringLiteral("4-1"), QStringLiteral("Old")) + "\r\n");
    home.writeText(QStringLiteral("in/books.csv"), QStringList{volumeLine("41", "Same ISBN"), volumeLine("42", "New one"),
                                                            volumeLine("43", "New two")}
                                                       .join("\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    // The directory tab is made current so that a later check can show the import switched to the
    // category tab.
    window.pages()->setCurrentWidget(window.pages()->TabSheetDir);
    QList<int> steps;
    window.setLoadStepObserver([&](LoadStep step) { steps << int(step); });
    WaitWindowWatch watch;

    whenShown<ImportDialog>([&](ImportDialog* dialog) {
        // Duplicates by ISBN alone, left out.
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ClbCheck"));
        // Leaves only row 0 checked, the first duplicate key item.
        for (int i = 1; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkCheck"))->setChecked(true);
        dialog->findChild<QRadioButton*>(QStringLiteral("rdoNotOverWrite"))->setChecked(true);
        // The file is chosen with file type 2.
        answerFileDialog(home.path(QStringLiteral("in/books.csv")), 2);
        dialog->findChild<QPushButton*>(QStringLiteral("btnImport"))->click();
        // Once the click returns, the import is done and the dialog is already hidden.
        QVERIFY(!dialog->isVisible());
    });
    window.actions().mnuMainImport->trigger();

    QCOMPARE(titlesOf(window), (QStringList{"Old", "New one", "New two"}));
    QCOMPARE(watch.shown, 1);
    QCOMPARE(watch.caption, QStringLiteral("Quillery"));
    // The count covers all three rows read, including the skipped duplicate, so it ends at 3/3 and
    // 100 percent.
    QCOMPARE(watch.lastCount, QStringLiteral("3/3"));
    QCOMPARE(watch.lastPercent, 100);
    QVERIFY(!currentWaitWindow());
    QVERIFY(!processStopFlag().isSet());
    // The reload must end with setting the caption, and it runs its reset only once.
    QCOMPARE(countOf(steps, LoadStep::ResetState), 1);  // the main load sequence ran once
    QCOMPARE(steps.last(), int(LoadStep::SetCaption));
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetKategorie);
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
    // The file holds what the window shows.
    QCOMPARE(splitLines(decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))))).size(), 3);
}

void ExchangeTest::stopButtonEndsTheImportKeepingWhatWasDone()
{
    ProgramHome home;
    QStringList lines;
    // 400 rows keep the import running long enough for the stopper to press mid-run.
    for (int i = 0; i < 400; ++i)
        lines << volumeLine(QString::number(1000 + i), QStringLiteral("Book %1").arg(i));
    home.writeText(QStringLiteral("in/many.txt"), lines.join("\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    QList<int> steps;
    window.setLoadStepObserver([&](LoadStep step) { steps << int(step); });

    // Presses the stop button as soon as the window has counted a row.
    QTimer stopper;
    int presses = 0;
    // Polls each time the event loop is idle. It can fire only while the import processes events.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        WaitWindow* wait = currentWaitWindow();
        // "-/-" is the label before any count, so the press waits until at least one row has been
        // counted.
        if (wait && wait->countLabel()->text() != QStringLiteral("-/-")) {
            ++presses;
            QTest::mouseClick(wait->stopButton(), Qt::LeftButton);
        }
    });
    stopper.start(0);
    whenShown<ImportDialog>([&](ImportDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("chkCheck"))->setChecked(false);
        answerFileDialog(home.path(QStringLiteral("in/many.txt")), 3);
        dialog->findChild<QPushButton*>(QStringLiteral("btnImport"))->click();
    });
    window.actions().mnuMainImport->trigger();
    stopper.stop();

    // Only one press happens: the stop closes the wait window, so the stopper finds none
    // afterwards.
    QCOMPARE(presses, 1);
    // The flag itself is cleared again by the next run, which may be the
    // thumbnail pass of the refreshed lists; what was done stays.
    QVERIFY(!currentWaitWindow());
    const qsizetype kept = window.store().table().size();
    // Some rows but not all 400 must be kept. The kept count is printed on failure.
    QVERIFY2(kept > 0 && kept < lines.size(), qPrintable(QString::number(kept)));
    QStringList firstRows;
    // The kept rows must be the first ones of the file, from "Book 0" up to "Book kept-1".
    for (int i = 0; i < kept; ++i)
        firstRows << QStringLiteral("Book %1").arg(i);
    QCOMPARE(titlesOf(window), firstRows);  // the rows before the stop, in order
    QCOMPARE(splitLines(decodeText(readFile(home.path(QStringLiteral("data/BaseData.dat"))))).size(), kept);
    QCOMPARE(countOf(steps, LoadStep::ResetState), 1);
    // Clears the flag the stop set, so it is not left set after this test.
    processStopFlag().clear();
}

void ExchangeTest::backupWritesTheChosenType_data()
{
    // Each row picks one of the five backup types by index, the name typed into the dialog, and
    // the name expected on disk.
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("writtenName");
    // Typed names come out in lower case, e.g. "Copy.QLX" is written as "copy.qlx". A name typed
    // without an extension gets the chosen type's, e.g. "Plain" with type 0 becomes "plain.lzh".
    QTest::newRow("lzh") << 0 << "Backup.LZH" << "backup.lzh";
    QTest::newRow("own") << 1 << "Copy.QLX" << "copy.qlx";
    QTest::newRow("shift-jis") << 2 << "SJIS.CSV" << "sjis.csv";
    QTest::newRow("utf-16") << 3 << "Wide.csv" << "wide.csv";
    QTest::newRow("utf-8") << 4 << "Eight.csv" << "eight.csv";
    QTest::newRow("typed without extension") << 0 << "Plain" << "plain.lzh";
}

void ExchangeTest::backupWritesTheChosenType()
{
    QFETCH(int, typeIndex);
    QFETCH(QString, typedName);
    QFETCH(QString, writtenName);
    ProgramHome home;
    // A non-ASCII title, so each text encoding's bytes can be told apart from ASCII.
    const QString title = QStringLiteral("星の本～");
    home.writeText(QStringLiteral("data/BaseData.dat"), volumeLine(QStringLiteral("4-1"), title) + "\r\n");
    // A file in a picture folder with a non-ASCII name, which the LZH backup must hold as well.
    home.writeText(QStringLiteral("data/画像/001.txt"), QStringLiteral("cover"));
    // The output folder exists beforehand, so the file dialog can go into it.
    home.writeText(QStringLiteral("Out/keep.txt"), QStringLiteral("x"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);

    QStringList types;
    // Answered before the trigger, since the backup's file dialog is modal.
    answerFileDialog(home.path(QStringLiteral("Out/") + typedName), typeIndex, &types);
    window.actions().mnuMainBackup->trigger();

    QCOMPARE(types, simplified(backupFileTypes()));
    QCOMPARE(types.size(), 5);
    // Checked on the raw captions, which still hold their own blanks before simplification.
    QVERIFY(backupFileTypes()[0].startsWith(QStringLiteral("Quilleryバックアップ　（*.lzh）")));
    QVERIFY(backupFileTypes()[4].startsWith(QStringLiteral("カンマ区切り（文字コード：UTF8）　（*.csv）")));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("保存しました")});
    const QString written = home.path(QStringLiteral("Out/") + writtenName);
    QVERIFY2(QFileInfo(written).isFile(), qPrintable(written));
    // The file as typed must not exist unless its name already is the written name.
    QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Out/") + typedName)) || typedName == writtenName);
    const QByteArray bytes = readFile(written);
    // Per type: 0 must be a readable LZH archive holding the data file and the picture. 1 must be
    // a byte-for-byte copy of BaseData.dat. 2 must hold the title in CP932. 3 must start with the
    // UTF-16LE byte-order mark. 4 must start with the UTF-8 byte-order mark.
    switch (typeIndex) {
    case 0: {
        const LzhListing listed = listLzhArchive(written);
        QVERIFY2(listed.ok, qPrintable(listed.error));
        QStringList names;
        for (const LzhEntry& entry : listed.entries)
            names << entry.path;
        QVERIFY(names.contains(QStringLiteral("BaseData.dat")));
        QVERIFY(names.contains(QStringLiteral("画像/001.txt")));
        break;
    }
    case 1: QCOMPARE(bytes, readFile(home.path(QStringLiteral("data/BaseData.dat")))); break;
    case 2: QVERIFY(bytes.contains(encodeCp932(title))); break;
    case 3: QVERIFY(bytes.startsWith("\xFF\xFE")); QVERIFY(decodeText(bytes).contains(title)); break;
    case 4: QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); QVERIFY(bytes.contains(title.toUtf8())); break;
    }
}

void ExchangeTest::backupProposesADatedName()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    QString proposed;
    // "fileNameEdit" is the name box of Qt's own file dialog. Rejecting the dialog writes nothing.
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    window.actions().mnuMainBackup->trigger();
    // The proposal is "quillery-" followed by today's date as eight digits, year, month and day.
    QCOMPARE(proposed, QStringLiteral("quillery-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // A cancelled backup shows no message.
    QVERIFY(messages.texts().isEmpty());
}

void ExchangeTest::archiveChosenInImportDialogIsRestored()
{
    ProgramHome home;
    home.writeText(QStringLiteral("data/BaseData.dat"), volumeLine(QStringLiteral("4-1"), QStringLiteral("Kept")) + "\r\n");
    // The name holds ".lzh" in capitals and not at its end.
    const QString archive = home.path(QStringLiteral("in/Old.LZH.1"));
    QDir().mkpath(home.path(QStringLiteral("in")));
    // The archive comes from a test fixture whose files sit in nested subfolders.
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("lzh/lhasa_explzh723_h2_subdir.lzh")), archive));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    window.pages()->setCurrentWidget(window.pages()->TabSheetDir);
    QList<int> steps;
    window.setLoadStepObserver([&](LoadStep step) { steps << int(step); });
    WaitWindowWatch watch;

    whenShown<ImportDialog>([&](ImportDialog* dialog) {
        // The test expects this name to be taken as an archive, whatever file type index is
        // chosen.
        answerFileDialog(archive, 4);
        dialog->findChild<QPushButton*>(QStringLiteral("btnImport"))->click();
    });
    window.actions().mnuMainImport->trigger();

    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
    // The archive's nested folders are recreated below the data folder.
    QCOMPARE(readFile(home.path(QStringLiteral("data/subdir/subdir2/hello.txt"))), QByteArray("hello world\n"));
    // The record list keeps its one row: the archive's files are restored into the data folder,
    // not read as records.
    QCOMPARE(titlesOf(window), QStringList{QStringLiteral("Kept")});  // restored over, not imported
    // A restore shows no wait window, yet the window still reloads once and switches to the
    // category tab.
    QCOMPARE(watch.shown, 0);
    QCOMPARE(countOf(steps, LoadStep::ResetState), 1);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetKategorie);
}

void ExchangeTest::otherProgramsFileIsMappedCheckedAndImportedByKeys()
{
    ProgramHome home;
    home.writeText(QStringLiteral("data/BaseData.dat"), volumeLine(QStringLiteral("4-1"), QStringLiteral("Old")) + "\r\n");
    writeFile(home.path(QStringLiteral("in/library.csv")),
              "Title,Writer,ISBN,Shelf\r\n\"New, book\",\"Ann; Bo\",=\"0743273567\",novels\r\n");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    // Undo starts disabled. It must be enabled after the import, which also writes Undo.dat.
    QVERIFY(!window.actions().mnuMainUndo->isEnabled());

    whenShown<MigrationWindow>([&](MigrationWindow* w) {
        auto* columns = w->findChild<QListWidget*>(QStringLiteral("lstColumns"));
        auto* target = w->findChild<QComboBox*>(QStringLiteral("cmbTarget"));
        auto* preview = w->findChild<QTableWidget*>(QStringLiteral("tblPreview"));
        auto* summary = w->findChild<QPlainTextEdit*>(QStringLiteral("txtSummary"));
        auto* importButton = w->findChild<QPushButton*>(QStringLiteral("btnImport"));

        // A button's mnemonic presses it the way a click looks: a moment later.
        answerFileDialog(home.path(QStringLiteral("in/library.csv")), 0);
        // Alt+O opens the file dialog. QTRY waits for the detected encoding to appear once the
        // file has been read.
        QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(w->findChild<QLabel*>(QStringLiteral("lblDetected"))->text(), QStringLiteral("検出: UTF-8"));
        // With no window manager here, the window is given back the focus
        // the file dialog took, as one would.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(columns->count(), 4);
        // The second column, Writer, starts out not imported.
        QVERIFY(columns->item(1)->text().endsWith(QStringLiteral("（取り込まない）")));

        // The unknown column "Writer" becomes the authors: list, arrow, item box, arrow.
        QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), columns);
        QTest::keyClick(columns, Qt::Key_Down);
        QCOMPARE(columns->currentRow(), 1);
        QTest::keyClick(w, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Down);
        QVERIFY(columns->item(1)->text().contains(QStringLiteral("作者（複数")));

        // The first row as it would be stored.
        QStringList shown;
        // Builds "header=value" for each column of the preview's first row. A missing cell counts
        // as empty.
        for (int c = 0; c < preview->columnCount(); ++c)
            shown << preview->horizontalHeaderItem(c)->text() + "=" + (preview->item(0, c) ? preview->item(0, c)->text() : QString());
        // The semicolon splits the writers into two author fields, the ="..." wrapper is stripped
        // from the ISBN, and the shelf becomes the folder.
        QVERIFY2(shown.contains(QStringLiteral("作者1（6）=Ann")), qPrintable(shown.join(u' ')));
        QVERIFY(shown.contains(QStringLiteral("作者2（8）=Bo")));
        QVERIFY(shown.contains(QStringLiteral("ISBN（1）=0743273567")));
        QVERIFY(shown.contains(QStringLiteral("フォルダ=novels")));

        // Nothing is written by the check; the import asks first.
        QVERIFY(!importButton->isEnabled());
        QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY2(summary->toPlainText().contains(QStringLiteral("取り込む予定: 1 件")), qPrintable(summary->toPlainText()));
        // The check writes nothing: the table still holds only the old row.
        QCOMPARE(window.store().table().size(), size_t(1));
        QVERIFY(importButton->isEnabled());
        w->activateWindow();  // the wait window of the check had the focus
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Alt+S imports after a confirmation question, which RecordingMessages records.
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY2(summary->toPlainText().contains(QStringLiteral("取り込みました: 1 件")), qPrintable(summary->toPlainText() + messages.texts().join(u'\n')));
        // The button is disabled again after the import.
        QVERIFY(!importButton->isEnabled());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.actions().mnuMainMigrate->trigger();

    // The comma inside the imported title is stored as a full-width comma.
    QCOMPARE(titlesOf(window), (QStringList{"Old", "New， book"}));
    QVERIFY(messages.texts().join(u'\n').contains(QStringLiteral("1 件を取り込みます。よろしいですか？")));
    QVERIFY(QFile::exists(home.path(QStringLiteral("data/Undo.dat"))));
    QVERIFY(window.actions().mnuMainUndo->isEnabled());
    // Filed into the folder the shelf named, made for it.
    QCOMPARE(window.store().table()[1].text(Item::UKNO).toString(), QStringLiteral("1"));
}

// A path typed into the file field and Enter read the file, as the
// browse button does; Enter there opens no file dialog. A path that leads
// nowhere is named in the message.
void ExchangeTest::otherProgramsFileCanBeTypedIn()
{
    ProgramHome home;
    writeFile(home.path(QStringLiteral("in/list.tsv")), "Title\tISBN\r\nTyped\t9784101010014\r\n");
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    bool dialogShown = false;
    whenShown<MigrationWindow>([&](MigrationWindow* w) {
        auto* file = w->findChild<QLineEdit*>(QStringLiteral("txtFile"));
        auto* detected = w->findChild<QLabel*>(QStringLiteral("lblDetected"));
        file->setFocus();
        // A path to a file that does not exist must produce a message naming that path.
        QTest::keyClicks(file, home.path(QStringLiteral("in/missing.csv")));
        QTest::keyClick(file, Qt::Key_Return);
        QVERIFY(messages.texts().join(u'\n').contains(home.path(QStringLiteral("in/missing.csv"))));
        // Selecting all first makes the typed path replace the failed one.
        file->selectAll();
        QTest::keyClicks(file, home.path(QStringLiteral("in/list.tsv")));
        // Key_Enter, the keypad key, is accepted as well as Return.
        QTest::keyClick(file, Qt::Key_Enter);
        QCOMPARE(detected->text(), QStringLiteral("検出: UTF-8"));
        // The tab-separated file gives two columns.
        QCOMPARE(w->findChild<QListWidget*>(QStringLiteral("lstColumns"))->count(), 2);
        // Gives a file dialog that would open a moment later time to show before the top-level
        // windows are checked.
        QTest::qWait(50);
        for (QWidget* top : QApplication::topLevelWidgets())
            dialogShown |= qobject_cast<QFileDialog*>(top) && top->isVisible();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.actions().mnuMainMigrate->trigger();
    QVERIFY(!dialogShown);
}

// Builds main() the way the program sets up its application, then runs the test slots.
QUILLERY_GUI_TEST_MAIN(ExchangeTest)
#include "exchange_test.moc"
