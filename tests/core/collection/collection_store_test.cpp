/*
 * Tests for the store that keeps the collection file and its in-memory record table in step. Each
 * test works on a fresh temporary file through a fixture whose host reloads the store when asked.
 * The tests cover loading UTF-16, CP932 and UTF-8 files, and appending, replacing and deleting
 * records with the file rewritten in UTF-16 with CRLF line ends. They also cover spotting a file
 * changed or removed by another writer, rebuilding a lost file from memory, and leaving file and
 * table untouched when a write fails. The exchange-file loader and the three-encoding export are
 * tested on their own.
 */
#include "collection/collection_store.h"
#include "collection/comma_text.h"

#include "collection_test_support.h"
#include "exchange/record_file_writer.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// The store is declared last so that the messages and host it holds references to are built before
// it and destroyed after it. SetUp points the host back at the store, so the host's main load can
// reload it.
class CollectionStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("BaseData.dat");
        host.store = &store;
        store.setCollectionPath(path);
    }

    // An empty title gives an empty line, and a separator follows the last line too. For example,
    // {"a", ""} with CRLF gives the title line, CRLF, then CRLF again, encoded as UTF-16.
    void writeCollection(const QStringList& titles, const QString& separator = "\r\n")
    {
        QStringList lines;
        for (const QString& t : titles)
            lines << (t.isEmpty() ? QString() : titleLine(t));
        writeFile(path, utf16(lines.join(separator) + separator));
    }

    // Reads the file back without going through the store, so the checks see what is on disk. The
    // second comma field of each line is taken as the title, and value(1) gives an empty string
    // for a line with fewer fields.
    QStringList fileTitles() const
    {
        QStringList out;
        const QString text = decodeText(readFile(path));
        for (QStringView line : splitLines(text))
            out << splitCommaText(line).value(1);
        return out;
    }

    // Another program rewrites the file within the same second and with the
    // same length: only the full-resolution time tells.
    void rewriteBehindTheStoresBack(const QByteArray& bytes)
    {
        // The times are taken before writing so that the access time can be put back and the
        // modification time kept within the same second. The return values of stat and utimensat
        // are not checked.
        struct stat before {};
        ::stat(QFile::encodeName(path).constData(), &before);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(bytes);
        f.close();
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        // The modulo keeps the seconds field as it was. For example, 999999999 nanoseconds becomes
        // 0, which is a different instant in the same second.
        times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;  // same second, another instant
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }

    QTemporaryDir dir;
    QString path;
    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store{messages, host};
};

}  // namespace

// A missing file loads as an empty table with no stamp. The first append creates the file, and
// then the new stamp is passed on to the host.
TEST_F(CollectionStoreTest, MissingFileIsAnEmptyCollection)
{
    EXPECT_TRUE(store.LoadCollection());
    EXPECT_TRUE(store.table().empty());
    EXPECT_TRUE(store.loadStamp().isEmpty());
    EXPECT_TRUE(store.AppendRecord(titleLine("first")));
    EXPECT_EQ(fileTitles(), QStringList{"first"});
    EXPECT_EQ(store.currentVolume(), 0);
    EXPECT_FALSE(store.loadStamp().isEmpty());
    EXPECT_EQ(host.shownStamp, store.loadStamp());
}

TEST_F(CollectionStoreTest, LoadsUtf16AndCp932FilesAlike)
{
    const QString text = titleLine("～表示∥") + "\r\n" + titleLine("髙橋①") + "\r\n";
    // The same store loads all three encodings in turn, and each load replaces the table. The
    // record number of the second record is its position, 1.
    for (const QByteArray& bytes : {utf16(text), encodeCp932(text), encodeUtf8WithBom(text)}) {
        writeFile(path, bytes);
        ASSERT_TRUE(store.LoadCollection());
        EXPECT_EQ(titlesOf(store.table()), (QStringList{"～表示∥", "髙橋①"}));
        EXPECT_EQ(store.table()[1].BRNO, 1);
    }
}

TEST_F(CollectionStoreTest, MalformedLineStopsTheLoadAndNamesItsPosition)
{
    // Records before the bad line stay loaded, and nothing after it is read. The position in the
    // message is the zero-based line index with empty lines counted, so "broken,line" is 2 after
    // "a" and one empty line.
    writeFile(path, utf16(titleLine("a") + "\r\n\r\nbroken,line\r\n" + titleLine("c") + "\r\n"));
    EXPECT_FALSE(store.LoadCollection());
    EXPECT_EQ(titlesOf(store.table()), QStringList{"a"});
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Yes);
    EXPECT_EQ(messages.messages[0].text, "エラーが発生しました\r\n" + path
                                             + "\r\n2番目のデータを確認してください\r\n\r\nbroken,line");

    writeFile(path, utf16("bad\r\n"));
    messages.clear();
    EXPECT_FALSE(store.LoadCollection());
    EXPECT_TRUE(messages.texts().first().contains("\r\n0番目のデータを確認してください"));
}

TEST_F(CollectionStoreTest, AppendReplaceDeleteKeepFileAndTableInStep)
{
    writeCollection({"a", "b", "c", "d", "e", "f"});
    ASSERT_TRUE(store.LoadCollection());
    ASSERT_TRUE(store.ReplaceRecord(titleLine("B"), 1));
    ASSERT_TRUE(store.AppendRecord(titleLine("g")));
    // Positions may be given in any order. The table is a, B, c, d, e, f, g before this call, and
    // removing positions 5 (f) and 2 (c) leaves a, B, d, e, g.
    ASSERT_TRUE(store.DeleteRecords({5, 2}));
    const QStringList expected{"a", "B", "d", "e", "g"};
    EXPECT_EQ(titlesOf(store.table()), expected);
    EXPECT_EQ(fileTitles(), expected);
    // After the deletions each record number is renumbered to its new position.
    for (size_t p = 0; p < store.table().size(); ++p)
        EXPECT_EQ(store.table()[p].BRNO, int(p));
    EXPECT_TRUE(messages.messages.isEmpty());
    // The rewritten file starts with the UTF-16 little-endian byte order mark.
    EXPECT_EQ(readFile(path).left(2), QByteArray("\xFF\xFE"));
}

TEST_F(CollectionStoreTest, EmptyLinesBetweenRecordsDoNotShiftTheReplacedLine)
{
    // Empty strings become empty lines, which give no records. Replacing table position 2 must
    // therefore hit "c", even though "c" sits on the sixth line of the file.
    writeCollection({"a", "", "", "b", "", "c"});
    ASSERT_TRUE(store.LoadCollection());
    ASSERT_EQ(titlesOf(store.table()), (QStringList{"a", "b", "c"}));
    ASSERT_TRUE(store.ReplaceRecord(titleLine("C"), 2));
    ASSERT_TRUE(store.DeleteRecords({1}));
    EXPECT_EQ(fileTitles(), (QStringList{"a", "C"}));
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"a", "C"}));
}

TEST_F(CollectionStoreTest, RewriteTurnsAnyFileIntoTheProgramsForm)
{
    // Shift_JIS with mixed line ends, as files carried over may be.
    writeFile(path, encodeCp932(titleLine("髙") + "\n" + titleLine("b") + "\r" + titleLine("c") + "\r\n" + titleLine("d")));
    // The carried-over file has LF, CR and CRLF line ends and no final break, yet it loads as four
    // records.
    ASSERT_TRUE(store.LoadCollection());
    ASSERT_TRUE(store.ReplaceRecord(titleLine("B"), 1));
    // A single replacement rewrites the whole file as UTF-16 with CRLF after every line, the last
    // one included.
    const QString expected = titleLine("髙") + "\r\n" + titleLine("B") + "\r\n" + titleLine("c") + "\r\n"
        + titleLine("d") + "\r\n";
    EXPECT_EQ(readFile(path), utf16(expected));
    ASSERT_TRUE(store.AppendRecord(titleLine("e")));
    ASSERT_TRUE(store.DeleteRecords({0}));
    EXPECT_EQ(readFile(path), utf16(titleLine("B") + "\r\n" + titleLine("c") + "\r\n" + titleLine("d") + "\r\n"
                                    + titleLine("e") + "\r\n"));
}

TEST_F(CollectionStoreTest, AnotherWriterWithinTheSameSecondIsDetected)
{
    writeCollection({"a", "b"});
    ASSERT_TRUE(store.LoadCollection());
    const QByteArray before = readFile(path);
    QString other = decodeText(before);
    // Replacing one character with another keeps the byte length the same, so the size cannot show
    // the change.
    other.replace("a", "x");  // same length
    rewriteBehindTheStoresBack(utf16(other));
    ASSERT_EQ(FileStamp(path), store.loadStamp());  // the two-second stamp cannot tell

    // The change is refused and the host's main load runs once. That reload brings the other
    // writer's text into the table, while the record the store was given is never written.
    EXPECT_FALSE(store.ReplaceRecord(titleLine("mine"), 1));
    EXPECT_EQ(messages.texts(), QStringList{"最新のデータが存在します。\r\n現在の処理を中止し、最新のデータを表示します。"});
    EXPECT_EQ(host.mainLoads, 1);
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"x", "b"}));  // the other writer's data, reloaded
    EXPECT_EQ(fileTitles(), (QStringList{"x", "b"}));
}

TEST_F(CollectionStoreTest, DeletedFileIsRebuiltFromMemoryBeforeTheChange)
{
    writeCollection({"a", "b"});
    ASSERT_TRUE(store.LoadCollection());
    // The file is removed after the load, so the next change finds it missing and first rewrites
    // it from the table in memory.
    QFile::remove(path);
    EXPECT_TRUE(store.AppendRecord(titleLine("c")));
    EXPECT_EQ(messages.texts(), (QStringList{"物理データが消えています。\r\n現在メモリに読み込まれているデータより復旧します。",
                                             "復旧が完了しました。処理を続けます。"}));
    EXPECT_EQ(fileTitles(), (QStringList{"a", "b", "c"}));
}

TEST_F(CollectionStoreTest, FileShorterThanTheTableIsNeverWrittenOver)
{
    // The file lost its last lines without a change of time or size being
    // visible: deleting the highest position must not hit another record.
    writeCollection({"a", "b", "c", "d"});
    ASSERT_TRUE(store.LoadCollection());
    QString shorter = titleLine("a") + "\r\n" + titleLine("b") + "\r\n";
    // The spaces fill the dropped lines' length, minus the final CRLF, so the file keeps its
    // character count. Its size therefore does not change.
    shorter += QString(decodeText(readFile(path)).size() - shorter.size() - 2, u' ') + "\r\n";  // same length
    rewriteBehindTheStoresBack(utf16(shorter));
    // Position 3 no longer exists in the file, so the delete is refused rather than hitting some
    // other line. The reload leaves the table with only the file's two records.
    EXPECT_FALSE(store.DeleteRecords({3}));
    EXPECT_EQ(host.mainLoads, 1);
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"a", "b"}));
}

TEST_F(CollectionStoreTest, FailedWriteChangesNeitherFileNorMemory)
{
    writeCollection({"a", "b"});
    ASSERT_TRUE(store.LoadCollection());
    const QByteArray before = readFile(path);
    // While the injected failure is set, every write fails with the given text. Each of the three
    // calls reports one message, and none of them changes the file or the table.
    setInjectedWriteFailure("No space left on device");
    EXPECT_FALSE(store.AppendRecord(titleLine("c")));
    EXPECT_FALSE(store.ReplaceRecord(titleLine("X"), 0));
    EXPECT_FALSE(store.DeleteRecords({0}));
    setInjectedWriteFailure({});
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"a", "b"}));
    ASSERT_EQ(messages.messages.size(), 3);
    EXPECT_TRUE(messages.messages[0].text.contains("No space left on device"));
    // Succeeding once the failure is cleared shows that the stamp and table were left consistent
    // with the file.
    EXPECT_TRUE(store.AppendRecord(titleLine("c")));  // still in step afterwards
}

TEST_F(CollectionStoreTest, UnreadableLinesAreRefusedBeforeTouchingTheFile)
{
    writeCollection({"a"});
    ASSERT_TRUE(store.LoadCollection());
    // Three refusals are checked: a line with too few fields, two records in one line, and a
    // position beyond the table. None of them writes to the file.
    EXPECT_FALSE(store.AppendRecord("too,few,fields"));
    EXPECT_FALSE(store.AppendRecord(titleLine("x") + "\r\n" + titleLine("y")));
    EXPECT_FALSE(store.ReplaceRecord(titleLine("x"), 5));
    EXPECT_EQ(fileTitles(), QStringList{"a"});
}

TEST_F(CollectionStoreTest, CloseRebuildsAnEmptiedFile)
{
    writeCollection({"a", "b"});
    ASSERT_TRUE(store.LoadCollection());
    // The emptied file is rebuilt from memory on close. On the second check the file is intact, so
    // nothing is shown or written.
    writeFile(path, {});
    store.CheckCollectionFileOnClose();
    EXPECT_EQ(fileTitles(), (QStringList{"a", "b"}));
    messages.clear();
    store.CheckCollectionFileOnClose();  // intact file: nothing said, nothing written
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(CollectionStoreTest, RecoveryFailureAbandonsTheChange)
{
    writeCollection({"a"});
    ASSERT_TRUE(store.LoadCollection());
    QFile::remove(path);
    setInjectedWriteFailure("Read-only file system");
    EXPECT_FALSE(store.AppendRecord(titleLine("b")));
    setInjectedWriteFailure({});
    // When the rebuild itself fails, the change is dropped and the table keeps only what was
    // loaded.
    EXPECT_TRUE(messages.texts().contains("復旧に失敗しました。\r\nバックアップファイルがない場合復旧できません。"));
    EXPECT_EQ(titlesOf(store.table()), QStringList{"a"});
}

TEST_F(CollectionStoreTest, ExchangeFileCandidatesGetDefaults)
{
    const QString exchange = dir.filePath("Temp.dat");
    // The record carries its own Read value, "x".
    writeFile(exchange, utf16(lineWith({{Item::Title, "cand"}, {Item::Read, "x"}}) + "\r\n"));
    EntryDefaults d;
    d.read = "未読";
    store.setEntryDefaults(d);
    store.setExchangePath(exchange);
    // Pointing the collection path at the exchange path makes LoadCollection treat the records as
    // exchange candidates. The entry defaults then replace the fetched Read value.
    store.setCollectionPath(exchange);
    ASSERT_TRUE(store.LoadCollection());
    EXPECT_EQ(store.table()[0].text(Item::Read), u"未読");

    RecordTable lookup;
    ASSERT_TRUE(LoadExchangeRecords(exchange, lookup, messages));  // lookup results keep what was fetched
    EXPECT_EQ(lookup[0].text(Item::Read), u"x");
}

TEST(LoadExchangeRecords, LeavesOutAndNamesTheBadLinesAndKeepsTheOthers)
{
    QTemporaryDir dir;
    const QString exchange = dir.filePath("Temp.dat");
    // Unlike LoadCollection, this loader skips a bad line and keeps reading. It still returns
    // true, and record numbers follow the kept records, so "ok2" gets 1.
    writeFile(exchange, utf16(titleLine("ok") + "\r\nshort,line\r\n" + titleLine("ok2") + "\r\n"));
    RecordingMessages messages;
    RecordTable lookup;
    EXPECT_TRUE(LoadExchangeRecords(exchange, lookup, messages));
    EXPECT_EQ(titlesOf(lookup), (QStringList{"ok", "ok2"}));
    EXPECT_EQ(lookup[1].BRNO, 1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(exchange));
    EXPECT_TRUE(messages.texts().front().contains("2行目：項目が足りません"));
    EXPECT_TRUE(messages.texts().front().contains("short,line"));
}

TEST(SaveRecordsAs, WritesTheThreeEncodings)
{
    QTemporaryDir dir;
    RecordTable table(3);
    for (int i = 0; i < 3; ++i) {
        // Parsing turns the comma in each title into a full-width comma. The memo's CRLF is kept
        // as a line break inside the field.
        ParseRecordLine(i, table[size_t(i)], lineWith({{Item::Title, QString("本 %1,").arg(i)}, {Item::Memo, "a\r\nb"}}));
    }
    const QString sj = dir.filePath("s.csv"), u16 = dir.filePath("u.csv"), u8 = dir.filePath("8.csv");
    ASSERT_TRUE(SaveRecordsAs(table, sj, "SHIFTJIS").ok);
    ASSERT_TRUE(SaveRecordsAs(table, u16, "UNICODE").ok);
    ASSERT_TRUE(SaveRecordsAs(table, u8, "UTF8").ok);
    const QByteArray sjBytes = readFile(sj);
    // Three records give exactly three CRLFs, so the memo's break must be written as "$$" and not
    // as a real line break.
    EXPECT_EQ(sjBytes.count("\r\n"), 3);
    EXPECT_NE(sjBytes.left(2), QByteArray("\xFF\xFE"));
    EXPECT_TRUE(sjBytes.contains(encodeCp932(u"\"本 0，\"")));
    EXPECT_TRUE(sjBytes.contains("a$$b"));
    EXPECT_EQ(readFile(u16).left(2), QByteArray("\xFF\xFE"));
    EXPECT_EQ(readFile(u8).left(3), QByteArray("\xEF\xBB\xBF"));
    // Decoded, all three exports give the same text, so only the encoding and byte order mark
    // differ.
    EXPECT_EQ(decodeText(readFile(u16)), decodeText(sjBytes));
    EXPECT_EQ(decodeText(readFile(u8)), decodeText(sjBytes));

    writeFile(dir.filePath("keep.csv"), "old");
    EXPECT_TRUE(SaveRecordsAs({}, dir.filePath("keep.csv"), "UNICODE").ok);  // empty table writes nothing
    EXPECT_EQ(readFile(dir.filePath("keep.csv")), QByteArray("old"));
    EXPECT_FALSE(SaveRecordsAs(table, dir.filePath("x.csv"), "unicode").ok);  // names compared exactly
}
