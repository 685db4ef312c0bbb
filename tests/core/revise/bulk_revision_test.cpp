/*
 * Tests ReviseColumn and ExchangeColumns on a collection file of four records that the fixture
 * writes and loads into a CollectionStore. Each test changes chosen records through the store,
 * then checks the in-memory table, the messages the call left and, through a second store that
 * loads the same file, that the file agrees with memory. Other cases cover values refused before
 * any write, a file changed or shortened behind the store's back, and an undo snapshot taken
 * before a revision and restored after later edits.
 */
#include "revise/bulk_revision.h"

#include "collection/undo_snapshot.h"
#include "core/collection/collection_test_support.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Column numbers as ReviseColumn and ExchangeColumns take them, derived from item numbers by
// columnOfItem.
constexpr int kSeries = columnOfItem(Item::Series);
constexpr int kFirst = columnOfItem(Item::FirstY);
constexpr int kEdition = columnOfItem(Item::EditionY);

// Four volumes "v0".."v3" with a series, two authors and two dates each.
class BulkRevisionTest : public ::testing::Test {
protected:
    // Can be called again inside a test: it rewrites the file and reloads the store, which puts
    // every record back to the state described above.
    void SetUp() override
    {
        path = dir.filePath("BaseData.dat");
        // The host is given the store so that a reload the host makes reaches this table; the
        // other-writer test counts those reloads through host.mainLoads.
        host.store = &store;
        store.setCollectionPath(path);
        QString text;
        for (int i = 0; i < 4; ++i)
            text += lineWith({{Item::Title, QStringLiteral("v%1").arg(i)},
                              {Item::Series, "S"},
                              {Item::Author1, QStringLiteral("A%1").arg(i)},
                              {Item::Author2, QStringLiteral("B%1").arg(i)},
                              {Item::FirstY, "1999"}, {Item::FirstM, "12"}, {Item::FirstD, "31"},
                              {Item::EditionY, "2001"}, {Item::EditionM, "**"}, {Item::EditionD, "**"}})
                  + "\r\n";
        writeFile(path, utf16(text));
        ASSERT_TRUE(store.LoadCollection());
    }

    QString field(int record, int item) const { return store.table()[size_t(record)].text(item).toString(); }
    // Month and day are read as the two items after the year; for FirstY, FirstM and FirstD the
    // fixture data "1999", "12", "31" reads back as "1999/12/31".
    QString date(int record, int yearItem) const
    {
        return field(record, yearItem) + "/" + field(record, yearItem + 1) + "/" + field(record, yearItem + 2);
    }
    // The record as read back from the file, so memory and file agree.
    void expectFileMatchesMemory()
    {
        RecordingMessages m;
        NullAppHost h;
        // A separate store with its own messages and host loads the file, so nothing held in
        // memory by store can stand in for what was written; recordLine compares every item of
        // each row.
        CollectionStore reread(m, h);
        reread.setCollectionPath(path);
        ASSERT_TRUE(reread.LoadCollection());
        ASSERT_EQ(reread.table().size(), store.table().size());
        for (size_t r = 0; r < store.table().size(); ++r)
            EXPECT_EQ(recordLine(reread.table()[r]), recordLine(store.table()[r])) << r;
    }

    QTemporaryDir dir;
    QString path;
    RecordingMessages messages;
    ReloadingHost host;
    // Members are built in declaration order, so messages and host exist before the store that is
    // constructed with them.
    CollectionStore store{messages, host};
};

}  // namespace

TEST_F(BulkRevisionTest, RevisesTheChosenVolumesOnly)
{
    struct Case {
        int column;
        QString value;
        QString expected;  // the item (or date as Y/M/D) in each chosen volume
    };
    // A date is stored in three items: "2000/03" leaves the day as "**", and an empty value
    // empties all three, which date() joins as "//".
    const Case cases[] = {
        {kSeries, "", ""},                      // revising to empty
        {kSeries, "a,b", "a,b"},                // a comma stays a comma
        {kSeries, " x \"q\"", " x \"q\""},      // stored as typed: not trimmed, quotes kept
        {kFirst, "2000/01/01", "2000/01/01"},
        {kFirst, "2000/02/29", "2000/02/29"},
        {kFirst, "2000/03", "2000/03/**"},      // year and month only
        {kFirst, "2000-04-05", "2000/04/05"},   // any separator in its place
        {kFirst, "", "//"},                     // a date revised to empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // messages is not cleared between cases, so only its last text is checked.
        SetUp();
        // Record 1 is not among the chosen records; its whole line is kept to prove the revision
        // left it alone.
        const QString untouched = recordLine(store.table()[1]);
        ASSERT_TRUE(ReviseColumn(store, c.column, c.value, {0, 2, 3}, messages));
        for (int r : {0, 2, 3}) {
            EXPECT_EQ(c.column == kSeries ? field(r, Item::Series) : date(r, Item::FirstY), c.expected);
            // Items other than the revised column keep their values: the author and the edition
            // date of each chosen record.
            EXPECT_EQ(field(r, Item::Author1), QStringLiteral("A%1").arg(r));
            EXPECT_EQ(date(r, Item::EditionY), "2001/**/**");
        }
        EXPECT_EQ(recordLine(store.table()[1]), untouched);
        EXPECT_EQ(messages.texts().last(), "完了しました");
        expectFileMatchesMemory();
    }
}

TEST_F(BulkRevisionTest, ACommaIsWrittenQuotedNotReplaced)
{
    ASSERT_TRUE(ReviseColumn(store, kSeries, "a,b", {1}, messages));
    // The file is decoded as text and searched for the value as a quoted field between commas, and
    // for any full-width comma that could have replaced the ASCII one.
    const QString text = decodeText(readFile(path));
    EXPECT_TRUE(text.contains(",\"a,b\",")) << text.toStdString();
    EXPECT_FALSE(text.contains(u'，'));
}

TEST_F(BulkRevisionTest, RejectedValuesChangeNothing)
{
    struct Case {
        int column;
        QString value;
        QString message;
    };
    // Each value fails one rule: the month range, a four-digit year, a year of digits, a day that
    // exists in its month, a readable date at all, two-digit month and day, no trailing blank, and
    // no line break in a plain item.
    const Case cases[] = {
        {kFirst, "2000/13/01", "月は1～12の間で入力してください"},
        {kFirst, "99  /01/01", "年は4桁で入力してください"},
        {kFirst, "H1x /01/01", "年入力に誤りがあります"},
        {kFirst, "2000/02/30", "日付が正しくありません。\r\nyyyy/MM/dd の形式で入力してください（例：2000/01/01）"},
        {kFirst, "abcd", "日付が正しくありません。\r\nyyyy/MM/dd の形式で入力してください（例：2000/01/01）"},
        // The position rule would read month "1/" and no day: refused, not cut up.
        {kFirst, "2000/1/1", "日付「2000/1/1」を読み取れません。\r\nyyyy/MM/dd の形式で、月と日は2桁で入力してください（例：2000/01/01）"},
        {kFirst, "2000/01/1", "日付「2000/01/1」を読み取れません。\r\nyyyy/MM/dd の形式で、月と日は2桁で入力してください（例：2000/01/01）"},
        {kFirst, "2000/01/01 ", "日付「2000/01/01 」を読み取れません。\r\nyyyy/MM/dd の形式で、月と日は2桁で入力してください（例：2000/01/01）"},
        {kSeries, "two\r\nlines", "改行を含む値には修正できません。"},
    };
    // The file bytes before any attempt, compared after each refused case to show nothing was
    // written.
    const QByteArray before = readFile(path);
    for (const Case& c : cases) {
        // Cleared per case so that the refusal is the only message.
        messages.clear();
        EXPECT_FALSE(ReviseColumn(store, c.column, c.value, {0, 1}, messages));
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(date(0, Item::FirstY), "1999/12/31");
    }
}

TEST_F(BulkRevisionTest, ExchangesItemsAndWholeDates)
{
    ASSERT_TRUE(ExchangeColumns(store, columnOfItem(Item::Author1), columnOfItem(Item::Author2), {0, 3}, messages));
    EXPECT_EQ(field(0, Item::Author1), "B0");
    EXPECT_EQ(field(0, Item::Author2), "A0");
    EXPECT_EQ(field(3, Item::Author1), "B3");
    EXPECT_EQ(field(1, Item::Author1), "A1");

    ASSERT_TRUE(ExchangeColumns(store, kFirst, kEdition, {1, 1}, messages));  // a record given twice swaps once
    EXPECT_EQ(date(1, Item::FirstY), "2001/**/**");
    EXPECT_EQ(date(1, Item::EditionY), "1999/12/31");
    EXPECT_EQ(messages.texts(), (QStringList{"完了しました", "完了しました"}));
    expectFileMatchesMemory();

    messages.clear();
    // A date column may only be exchanged with another date column; pairing FirstY with Series is
    // refused with a single message.
    EXPECT_FALSE(ExchangeColumns(store, kFirst, kSeries, {0}, messages));
    EXPECT_EQ(messages.texts(), QStringList{"日付の項目は日付の項目とだけ入換えできます。"});
}

TEST_F(BulkRevisionTest, AFileChangedByAnotherWriterIsNotOverwritten)
{
    // Another line is appended to the file, so it no longer matches what the store loaded.
    QString other = decodeText(readFile(path));
    other += titleLine("from elsewhere") + "\r\n";
    writeFile(path, utf16(other));
    EXPECT_FALSE(ReviseColumn(store, kSeries, "new", {0}, messages));
    // The refusal reloads the collection once through the host, which is why the table now ends
    // with the other writer's record and record 0 still has its old series.
    EXPECT_EQ(host.mainLoads, 1);
    EXPECT_EQ(titlesOf(store.table()).last(), "from elsewhere");
    EXPECT_EQ(field(0, Item::Series), "S");
}

TEST_F(BulkRevisionTest, AFileShorterThanTheHighestRecordIsRebuiltFirst)
{
    // Two lines left: as many as records to change, fewer than record 3 needs.
    const QStringList lines = decodeText(readFile(path)).split("\r\n");
    writeFile(path, utf16(lines[0] + "\r\n" + lines[1] + "\r\n"));
    ASSERT_TRUE(ReviseColumn(store, kSeries, "T", {0, 3}, messages));
    // The store first reports the missing data, rebuilds the file from memory, reports the
    // recovery and only then revises.
    EXPECT_EQ(messages.texts(), (QStringList{"物理データが消えています。\r\n現在メモリに読み込まれているデータより復旧します。",
                                             "復旧が完了しました。処理を続けます。", "完了しました"}));
    // All four records survive the rebuild: record 3 is revised and record 2, not chosen, keeps
    // "S".
    EXPECT_EQ(store.table().size(), 4u);
    EXPECT_EQ(field(3, Item::Series), "T");
    EXPECT_EQ(field(2, Item::Series), "S");
    expectFileMatchesMemory();
}

TEST_F(BulkRevisionTest, UndoAfterRevisionAndLaterEditsRestoresTheStateBeforeTheRevision)
{
    const QByteArray before = readFile(path);
    UndoState undo;
    const QString snapshot = dir.filePath("Undo.dat");
    // The snapshot is taken before the revision; the later ReplaceRecord and AppendRecord do not
    // replace it, so the undo goes back past both edits to the original bytes.
    ASSERT_TRUE(TakeUndoSnapshot(store, snapshot, undo, messages));
    ASSERT_TRUE(ReviseColumn(store, kFirst, "2000/01/01", {0, 1, 2, 3}, messages));
    ASSERT_TRUE(store.ReplaceRecord(titleLine("edited"), 2));
    ASSERT_TRUE(store.AppendRecord(titleLine("added")));
    UndoLastChange(store, snapshot, undo, messages, host);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"v0", "v1", "v2", "v3"}));
    EXPECT_EQ(date(2, Item::FirstY), "1999/12/31");
}
