// The data-folder page: adding through the dialog, switching by double-click
// and Enter, removing, and the messages on the way.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "app/main_window.h"
#include "datafolders/data_folder_dialog.h"
#include "datafolders/data_folder_page.h"
#include "gui_test_support.h"
#include "settings/line_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace quillery;
using namespace quillery::gui;
using namespace quillery::test;

namespace {

// Start-up arguments for every window in these tests: only a program name and nothing more, so no
// test here depends on extra command-line options.
const QStringList kPlainStart = {QStringLiteral("quillery")};
const QString kCreateFolder = QStringLiteral("設定されたフォルダがありません。作成しますか。");
// Expected text of the confirmation shown on removal; the removal test checks that the folder
// itself is still on disk afterwards.
const QString kRemoveConfirm =
    QStringLiteral("登録を削除してよろしいですか。\r\nフォルダは削除されません。ユーザ側で削除して下さい。");

// Fills the add dialog as soon as it opens and presses "追加(&S)".
void answerAddDialog(const QString& name, const QString& path)
{
    // A zero-delay timer queues the lambda, so it runs only once trigger() has opened the dialog
    // and entered its modal loop; run directly, it would find no modal widget. A failed QVERIFY or
    // QCOMPARE inside returns from the lambda only, and the dialog then stays open.
    QTimer::singleShot(0, [name, path] {
        auto* dialog = qobject_cast<DataFolderDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("データフォルダ追加"));
        dialog->nameField()->setText(name);
        dialog->pathField()->setText(path);
        QCOMPARE(dialog->addButton()->text(), QStringLiteral("追加(&S)"));
        // The click ends the dialog's modal loop, so the caller's trigger() returns and its checks
        // run after the add has been handled.
        dialog->addButton()->click();
    });
}

// A QtTest macro that fails here returns from this helper only, so the calling test goes on and
// fails at its later checks.
void showDataFolderPage(MainWindow& window)
{
    window.actions().mnuMainShowDataDir->trigger();
    QCOMPARE(window.pages()->currentWidget(), window.pages()->TabSheetDir);
}

QListWidgetItem* entryNamed(MainWindow& window, const QString& name)
{
    // MatchExactly keeps a name that merely contains the wanted name from being found; the first
    // match is taken and null is returned when nothing matches.
    const QList<QListWidgetItem*> found = window.pages()->TabSheetDir->list()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

// Each private slot runs as one test, and a slot ending in _data gives the rows for the slot of
// the same name without that suffix.
class DataFoldersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addCommandNeedsTheDataFolderPage();
    void addRegistersTheFolderAsTyped_data();
    void addRegistersTheFolderAsTyped();
    void addWithEmptyFieldWarnsAndAddsNothing();
    void declinedCreationAddsNothing();
    void switchStoresTheChoice_data();
    void switchStoresTheChoice();
    void removeFallsBackToDefaultWithoutStoring();
    void missingStoredFolderIsReportedAtStart();
};

void DataFoldersTest::addCommandNeedsTheDataFolderPage()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    // The add command is disabled until the data-folder page is shown, and delete also needs a
    // selected entry.
    QVERIFY(!window.actions().mnuMainDataDirAdd->isEnabled());  // the category page shows at start
    showDataFolderPage(window);
    QVERIFY(window.actions().mnuMainDataDirAdd->isEnabled());
    QVERIFY(!window.actions().mnuMainDataDirDelete->isEnabled());  // nothing selected
}

void DataFoldersTest::addRegistersTheFolderAsTyped_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("created");
    QTest::newRow("relative, created below the program folder") << false << "books" << true;
    QTest::newRow("absolute, created") << true << "absolute-books" << true;
    // The folder's parent does not exist, so the folder cannot be created, yet the entry is still
    // written and listed.
    QTest::newRow("parent missing: not created, still added") << true << "no-parent/books" << false;
}

void DataFoldersTest::addRegistersTheFolderAsTyped()
{
    QFETCH(bool, absolute);
    QFETCH(QString, typed);
    QFETCH(bool, created);
    ProgramHome home;
    QTemporaryDir elsewhere;
    // A relative row uses the typed text as it stands, for example "books"; an absolute row puts
    // it under a temporary directory outside the program home.
    const QString path = absolute ? elsewhere.path() + u'/' + typed : typed;
    // A relative path resolves against the program home: "books" is expected at
    // home.path("books").
    const QString expectedFolder = absolute ? path : home.path(typed);
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    showDataFolderPage(window);
    answerAddDialog(QStringLiteral("蔵書"), path);
    window.actions().mnuMainDataDirAdd->trigger();

    // In every row the folder is missing beforehand, so exactly one creation question is recorded.
    QCOMPARE(messages.texts(), QStringList{kCreateFolder});
    QCOMPARE(QFileInfo(expectedFolder).isDir(), created);
    // DirList.dat keeps the path as typed, not as resolved, so the relative row stores the line
    // "蔵書","books".
    QCOMPARE(readLineFile(home.path(QStringLiteral("DirList.dat"))), QStringList{QStringLiteral("\"蔵書\",\"") + path + u'"'});
    QVERIFY(entryNamed(window, QStringLiteral("蔵書")));
}

void DataFoldersTest::addWithEmptyFieldWarnsAndAddsNothing()
{
    ProgramHome home;
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    showDataFolderPage(window);
    answerAddDialog(QStringLiteral("蔵書"), QString());
    window.actions().mnuMainDataDirAdd->trigger();
    // An empty path gives exactly one warning, with no creation question and no DirList.dat
    // written.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, MessageKind::Warning);
    QCOMPARE(messages.messages[0].text, QStringLiteral("全ての項目を入力して下さい"));
    QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("DirList.dat"))));
    QVERIFY(!QApplication::activeModalWidget());  // the dialog closed anyway
}

void DataFoldersTest::declinedCreationAddsNothing()
{
    ProgramHome home;
    RecordingMessages messages;
    messages.agree = false;
    MainWindow window(messages, kPlainStart);
    showDataFolderPage(window);
    answerAddDialog(QStringLiteral("蔵書"), QStringLiteral("books"));
    window.actions().mnuMainDataDirAdd->trigger();
    QCOMPARE(messages.texts(), QStringList{kCreateFolder});
    // A declined question means neither the folder nor the list file is created.
    QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("books"))));
    QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("DirList.dat"))));
}

void DataFoldersTest::switchStoresTheChoice_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double-click") << false;
    QTest::newRow("Enter") << true;
}

void DataFoldersTest::switchStoresTheChoice()
{
    QFETCH(bool, byEnter);
    ProgramHome home;
    for (const char* folder : {"books", "data"})
        QDir().mkpath(home.path(QString::fromLatin1(folder)));
    home.writeText(QStringLiteral("DirList.dat"), QStringLiteral("\"蔵書\",\"books\"\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    showDataFolderPage(window);
    QListWidget* list = window.pages()->TabSheetDir->list();
    QListWidgetItem* item = entryNamed(window, QStringLiteral("蔵書"));
    QVERIFY(item);
    list->setCurrentItem(item);
    // The list's tooltip shows the stored path of the current entry.
    QCOMPARE(list->toolTip(), QStringLiteral("books"));
    QVERIFY(window.actions().mnuMainDataDirDelete->isEnabled());
    if (byEnter)
        QTest::keyClick(list, Qt::Key_Return);
    else
        Q_EMIT list->itemDoubleClicked(item);

    QCOMPARE(settingValue(home, QStringLiteral("Data"), QStringLiteral("Name")), QStringLiteral("蔵書"));
    QCOMPARE(settingValue(home, QStringLiteral("Data"), QStringLiteral("Dir")), QStringLiteral("books"));
    // The title joins the folder name with its resolved path, which ends in a slash.
    QCOMPARE(window.windowTitle(), QStringLiteral("Quillery　　【蔵書】") + home.path(QStringLiteral("books/")));
    // On failure, the recorded message texts are printed to help diagnose it.
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

void DataFoldersTest::removeFallsBackToDefaultWithoutStoring()
{
    ProgramHome home;
    QDir().mkpath(home.path(QStringLiteral("books")));
    // Two entries are listed, so removing one must leave the other line in the file.
    home.writeText(QStringLiteral("DirList.dat"), QStringLiteral("\"一\",\"one\"\r\n\"蔵書\",\"books\"\r\n"));
    home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Data]\r\nName=蔵書\r\nDir=books\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    QCOMPARE(window.dataFolder().name, QStringLiteral("蔵書"));
    showDataFolderPage(window);
    window.pages()->TabSheetDir->list()->setCurrentItem(entryNamed(window, QStringLiteral("蔵書")));
    window.actions().mnuMainDataDirDelete->trigger();

    QCOMPARE(messages.texts(), QStringList{kRemoveConfirm});
    // Only the other entry's line is left in the file.
    QCOMPARE(readLineFile(home.path(QStringLiteral("DirList.dat"))), QStringList{QStringLiteral("\"一\",\"one\"")});
    QVERIFY(!entryNamed(window, QStringLiteral("蔵書")));
    QVERIFY(window.pages()->TabSheetDir->list()->toolTip().isEmpty());
    // After removing the active entry, the window falls back to Default in the data folder.
    QCOMPARE(window.dataFolder().name, QStringLiteral("Default"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Quillery　　【Default】") + home.path(QStringLiteral("data/")));
    // Only this run falls back; the next start goes back to the stored folder.
    QCOMPARE(settingValue(home, QStringLiteral("Data"), QStringLiteral("Dir")), QStringLiteral("books"));
    // Removal only unregisters the folder; its directory is left on disk.
    QVERIFY(QFileInfo(home.path(QStringLiteral("books"))).isDir());
}

void DataFoldersTest::missingStoredFolderIsReportedAtStart()
{
    ProgramHome home;
    // The stored folder "gone" is never created, so the start-up check cannot find it.
    home.writeText(QStringLiteral("DirList.dat"), QStringLiteral("\"蔵書\",\"gone\"\r\n"));
    home.writeText(QStringLiteral("temp/Setting.ini"), QStringLiteral("[Data]\r\nName=蔵書\r\nDir=gone\r\n"));
    RecordingMessages messages;
    MainWindow window(messages, kPlainStart);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, MessageKind::Information);
    // Only the end of the message is compared, so its opening part is not fixed by this test.
    QVERIFY(messages.messages[0].text.endsWith(
        QStringLiteral("\"\r\nのフォルダが見つかりませんでした。初期値のフォルダを表示します。")));
    QCOMPARE(window.dataFolder().name, QStringLiteral("Default"));
    // Unlike removal, the fallback at start is written back to the settings.
    QCOMPARE(settingValue(home, QStringLiteral("Data"), QStringLiteral("Name")), QStringLiteral("Default"));
}

QUILLERY_GUI_TEST_MAIN(DataFoldersTest)
#include "data_folders_test.moc"
