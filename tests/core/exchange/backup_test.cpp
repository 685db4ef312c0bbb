/*
 * Tests MakeBackup for each BackupType, and RestoreArchive for LZH archives. The fixture data
 * folder holds a two-volume collection, a cover image in nested folders and a UTF-16 settings
 * file. Plain copies and Unicode text must equal the collection's bytes, while the UTF-8 and Shift
 * JIS forms are compared after decoding. Restores are checked by comparing every file's bytes, by
 * counting host reloads and by looking for leftover staging folders. Each failure must leave
 * exactly one error message and the files unchanged.
 */
#include "exchange/backup.h"
#include "exchange/lzh/lzh_reader.h"
#include "exchange_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace quillery;
using namespace quillery::test;

namespace {

QString sampleLine(const QString& title, const QString& memo)
{
    // As the program stores it, so that a rewrite gives the same bytes.
    return lineWith({{Item::Title, title}, {Item::Memo, memo}, {Item::Volume, "1"}, {Item::UKNO, "0"}});
}

// Every file below a folder with its bytes, by relative path.
QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included. Keys are relative paths in a sorted map, so two folders compare
    // equal when they hold the same files with the same bytes, whatever the walk order. Empty
    // folders are not listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

class BackupTest : public ::testing::Test {
protected:
    // The first title ends in a wave dash, which Shift JIS cannot hold as it stands, and its memo
    // holds a line break.
    BackupTest() : data({sampleLine("星の本～", "一行目\r\n二行目"), sampleLine("Book two", "")})
    {
        QDir(data.folder()).mkpath("画像/表紙");
        writeFile(data.path("画像/表紙/001.jpg"), QByteArray(70000, 'x'));
        writeFile(data.path("Setting.ini"), utf16("[Inport]\r\nCheck=0\r\n"));
    }
    bool backup(BackupType type, const QString& target)
    {
        // Every backup reports through the fixture's store and messages, so each success adds one
        // message.
        return MakeBackup(type, target, data.folder(), data.store, data.messages);
    }

    DataFolderFixture data;
    QTemporaryDir out;
};

TEST_F(BackupTest, TextFormsAndTheCopyHoldTheCollection)
{
    const QByteArray collection = readFile(data.collectionPath());
    const QString unicodeText = decodeText(collection);

    // The own-format copy and the Unicode text are both byte-for-byte copies of the collection
    // file.
    ASSERT_TRUE(backup(BackupType::OwnBackup, out.filePath("a.qlx")));
    EXPECT_EQ(readFile(out.filePath("a.qlx")), collection);

    ASSERT_TRUE(backup(BackupType::UnicodeText, out.filePath("u.csv")));
    EXPECT_EQ(readFile(out.filePath("u.csv")), collection);

    ASSERT_TRUE(backup(BackupType::Utf8Text, out.filePath("8.csv")));
    const QByteArray utf8 = readFile(out.filePath("8.csv"));
    // The UTF-8 form starts with the byte order mark EF BB BF, followed by the same text.
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(utf8.mid(3)), unicodeText);

    ASSERT_TRUE(backup(BackupType::ShiftJisText, out.filePath("s.csv")));
    const QByteArray sjis = readFile(out.filePath("s.csv"));
    // Two line ends for two volumes, so the memo's line break does not appear as a raw CRLF in the
    // Shift JIS text.
    EXPECT_EQ(sjis.count("\r\n"), 2);
    EXPECT_EQ(decodeCp932(sjis), unicodeText);  // the wave dash comes back as the CP932 tilde

    // One saved message for each of the four backups.
    EXPECT_EQ(data.messages.texts(), QStringList(5 - 1, "保存しました"));
}

TEST_F(BackupTest, ArchiveRestoresAByteIdenticalFolder)
{
    const QString archive = out.filePath("backup.lzh");
    ASSERT_TRUE(backup(BackupType::Lzh, archive));
    EXPECT_EQ(data.messages.texts(), QStringList({"保存しました"}));

    // Restores into a separate folder with its own store. The host is given the store after both
    // exist, and the test counts how many times it reloads the main collection.
    QTemporaryDir target;
    ReloadingHost host;
    CollectionStore restoredStore(data.messages, host);
    host.store = &restoredStore;
    restoredStore.setCollectionPath(target.filePath("BaseData.dat"));
    ASSERT_TRUE(RestoreArchive(archive, target.path(), data.messages, host));
    // The whole folder, including the cover image and the settings file, must come back byte for
    // byte. The store then holds both volumes after one reload.
    EXPECT_EQ(folderContents(target.path()), folderContents(data.folder()));
    EXPECT_EQ(host.mainLoads, 1);
    EXPECT_EQ(restoredStore.table().size(), 2u);
}

TEST_F(BackupTest, ArchiveWrittenIntoTheDataFolderDoesNotHoldItself)
{
    ASSERT_TRUE(backup(BackupType::Lzh, data.path("self.lzh")));
    // The second run finds the first archive inside the folder it packs, yet the listing must not
    // contain it.
    ASSERT_TRUE(backup(BackupType::Lzh, data.path("self.lzh")));
    const LzhListing listing = listLzhArchive(data.path("self.lzh"));
    ASSERT_TRUE(listing.ok) << listing.error.toStdString();
    for (const LzhEntry& e : listing.entries)
        EXPECT_NE(e.path, "self.lzh");
}

TEST_F(BackupTest, CopyOntoTheCollectionFileIsRefused)
{
    const QByteArray before = readFile(data.collectionPath());
    // Copying the collection onto itself is refused. The file keeps its bytes, and exactly one
    // message names the reason.
    EXPECT_FALSE(backup(BackupType::OwnBackup, data.collectionPath()));
    EXPECT_EQ(readFile(data.collectionPath()), before);
    ASSERT_EQ(data.messages.messages.size(), 1);
    EXPECT_EQ(data.messages.messages[0].text, "保存元ファイルと保存先ファイルが同じです");
}

TEST_F(BackupTest, FailuresAreReportedNotSaved)
{
    const QString missingFolder = out.filePath("no/such/folder/");
    // Each type written into a folder that does not exist must give a single error naming the
    // failure, the file and the reason.
    for (BackupType type : {BackupType::Lzh, BackupType::OwnBackup, BackupType::UnicodeText}) {
        data.messages.clear();
        EXPECT_FALSE(backup(type, missingFolder + "b.bak"));
        ASSERT_EQ(data.messages.messages.size(), 1);
        EXPECT_EQ(data.messages.messages[0].kind, MessageKind::Error);
        // What failed, the file and the reason, all in Japanese.
        const QString text = data.messages.messages[0].text;
        EXPECT_TRUE(text.startsWith("保存できませんでした。")) << text.toStdString();
        EXPECT_TRUE(text.contains(missingFolder + "b.bak")) << text.toStdString();
        EXPECT_TRUE(text.contains("保存先のフォルダが見つかりません。")) << text.toStdString();
    }
}

TEST_F(BackupTest, TextFormsAreRefusedAfterAnIncompleteLoad)
{
    // A line the load cannot read: the table holds only the volumes before it.
    const QByteArray file = utf16(sampleLine("one", "") + "\r\nbroken\r\n" + sampleLine("three", "") + "\r\n");
    writeFile(data.collectionPath(), file);
    ASSERT_FALSE(data.store.LoadCollection());
    for (BackupType type : {BackupType::ShiftJisText, BackupType::UnicodeText, BackupType::Utf8Text}) {
        data.messages.clear();
        // The text forms come from the table, so they are refused and no output file is created.
        EXPECT_FALSE(backup(type, out.filePath("t.csv")));
        EXPECT_FALSE(QFileInfo::exists(out.filePath("t.csv")));
        ASSERT_EQ(data.messages.messages.size(), 1);
        EXPECT_EQ(data.messages.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(data.messages.messages[0].text.contains("最後まで読み込めていない"));
    }
    // The archive and the copy take the file itself, every line of it.
    data.messages.clear();
    ASSERT_TRUE(backup(BackupType::OwnBackup, out.filePath("a.qlx")));
    EXPECT_EQ(readFile(out.filePath("a.qlx")), file);
    ASSERT_TRUE(backup(BackupType::Lzh, out.filePath("a.lzh")));
    EXPECT_EQ(data.messages.texts(), QStringList(2, "保存しました"));
}

TEST_F(BackupTest, ArchiveOfAnEmptyFolderRestores)
{
    QTemporaryDir empty;
    const QString archive = out.filePath("empty.lzh");
    // The archive is made from an empty folder but restored into the filled data folder. No file
    // changes, yet the host still reloads once.
    ASSERT_TRUE(MakeBackup(BackupType::Lzh, archive, empty.path(), data.store, data.messages));
    const QMap<QString, QByteArray> before = folderContents(data.folder());
    ASSERT_TRUE(RestoreArchive(archive, data.folder(), data.messages, data.host))
        << data.messages.texts().join("|").toStdString();
    EXPECT_EQ(folderContents(data.folder()), before);
    EXPECT_EQ(data.host.mainLoads, 1);
}

TEST(BackupNames, TypesExtensionsAndArchiveNames)
{
    // The extension is matched whatever its case, and .txt gives no type.
    EXPECT_EQ(backupTypeForPath("/x/Backup.LZH"), BackupType::Lzh);
    EXPECT_EQ(backupTypeForPath("/x/a.qlx"), BackupType::OwnBackup);
    EXPECT_EQ(backupTypeForPath("/x/a.csv"), BackupType::UnicodeText);
    EXPECT_EQ(backupTypeForPath("/x/a.txt"), std::nullopt);
    // Only the file name is lowercased, not the folders above it.
    EXPECT_EQ(lowerCasedFileName("/Home/Me/Books.CSV"), "/Home/Me/books.csv");
    // An archive still counts with .bak after .lzh. "lzh" in the base name alone does not count.
    EXPECT_TRUE(isArchiveToRestore("/x/Old.LZH.bak"));
    EXPECT_TRUE(isArchiveToRestore("/x/a.lzh"));
    EXPECT_FALSE(isArchiveToRestore("/x/lzh.csv"));
}

TEST(Restore, ArchiveOfAnotherToolRestoresWithItsFolders)
{
    QTemporaryDir data;
    writeFile(data.filePath("BaseData.dat"), utf16("keep\r\n"));
    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store(messages, host);
    host.store = &store;
    store.setCollectionPath(data.filePath("BaseData.dat"));
    // An archive from another tool restores its nested folders. A file it does not hold is left as
    // it was.
    ASSERT_TRUE(RestoreArchive(fixturePath("lzh/lhasa_explzh723_h2_subdir.lzh"), data.path(), messages, host))
        << messages.texts().join("|").toStdString();
    EXPECT_EQ(readFile(data.filePath("subdir/subdir2/hello.txt")).size(), 12);
    EXPECT_EQ(readFile(data.filePath("BaseData.dat")), utf16("keep\r\n"));  // not in the archive: untouched
    EXPECT_EQ(host.mainLoads, 1);
}

// Everything in a folder, hidden entries and empty folders included.
QStringList entriesOf(const QString& folder)
{
    QStringList names;
    // AllEntries includes folders, so an empty staging folder left behind would show up here.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

TEST(Restore, DataFolderOnItsOwnFileSystemIsRestoredInPlace)
{
    // The data folder as a drive of its own (a USB stick): staging beside it
    // would cross file systems.
    QTemporaryDir parent;
    const QString data = parent.filePath("data");
    ASSERT_TRUE(QDir().mkpath(data));
    // Mounting needs privileges. Without them the test is skipped, not failed.
    if (::mount("tmpfs", QFile::encodeName(data).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "mounting not permitted here";
    // The scope guard detaches the mount even when an assertion returns early.
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(data).constData(), MNT_DETACH); });
    writeFile(data + "/BaseData.dat", utf16("keep\r\n"));
    const QStringList parentBefore = QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store(messages, host);
    host.store = &store;
    store.setCollectionPath(data + "/BaseData.dat");
    ASSERT_TRUE(RestoreArchive(fixturePath("lzh/lhasa_explzh723_h2_subdir.lzh"), data, messages, host))
        << messages.texts().join("|").toStdString();
    EXPECT_EQ(readFile(data + "/subdir/subdir2/hello.txt"), QByteArray("hello world\n"));
    EXPECT_EQ(readFile(data + "/BaseData.dat"), utf16("keep\r\n"));
    // No staging folder is left, in the data folder or beside it.
    EXPECT_EQ(entriesOf(data), QStringList({"BaseData.dat", "subdir", "subdir/subdir2", "subdir/subdir2/hello.txt"}));
    // The parent's entries must not change, so nothing was staged beside the data folder.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), parentBefore);
}

TEST(Restore, TruncatedArchiveChangesNothing)
{
    QTemporaryDir data;
    writeFile(data.filePath("BaseData.dat"), utf16("keep\r\n"));
    const QMap<QString, QByteArray> before = folderContents(data.path());
    RecordingMessages messages;
    ReloadingHost host;
    // A truncated archive fails. The folder keeps its bytes, with no staging folder and no reload,
    // and a single message starts with the restore failure.
    EXPECT_FALSE(RestoreArchive(fixturePath("lzh/lhasa_regression_truncated.lzh"), data.path(), messages, host));
    EXPECT_EQ(folderContents(data.path()), before);
    EXPECT_EQ(entriesOf(data.path()), QStringList({"BaseData.dat"}));  // no staging folder left
    EXPECT_EQ(host.mainLoads, 0);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith("復元できませんでした。"));
}

}  // namespace
