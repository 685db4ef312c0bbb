#include "collection/undo_snapshot.h"

#include "collection_test_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("BaseData.dat");
        undo = dir.filePath("Undo.dat");
        host.store = &store;
        store.setCollectionPath(path);
        writeFile(path, utf16(titleLine("a") + "\r\n" + titleLine("b") + "\r\n"));
        ASSERT_TRUE(store.LoadCollection());
    }
    QTemporaryDir dir;
    QString path, undo;
    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store{messages, host};
    UndoState state;
};

TEST_F(UndoTest, RestoresTheStateBeforeTheSnapshot)
{
    EXPECT_FALSE(state.offeredFor(store));
    ASSERT_TRUE(TakeUndoSnapshot(store, undo, state, messages));
    EXPECT_TRUE(state.offeredFor(store));
    ASSERT_TRUE(store.ReplaceRecord(titleLine("changed"), 0));
    ASSERT_TRUE(store.AppendRecord(titleLine("later")));
    UndoLastChange(store, undo, state, messages, host);
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"a", "b"}));
    EXPECT_FALSE(state.offeredFor(store));
    EXPECT_EQ(messages.texts(), QStringList{"一括修正前の状態に戻します。よろしいですか。"});
    EXPECT_TRUE(store.ReplaceRecord(titleLine("after undo"), 1));  // stamp was reset by the reload
}

TEST_F(UndoTest, CancelKeepsDataAndSnapshotButDisablesTheCommand)
{
    ASSERT_TRUE(TakeUndoSnapshot(store, undo, state, messages));
    ASSERT_TRUE(store.ReplaceRecord(titleLine("changed"), 0));
    messages.agree = false;
    UndoLastChange(store, undo, state, messages, host);
    EXPECT_EQ(titlesOf(store.table()).first(), "changed");
    EXPECT_TRUE(QFile::exists(undo));
    EXPECT_FALSE(state.offeredFor(store));
}

TEST_F(UndoTest, MissingSnapshotIsReported)
{
    ASSERT_TRUE(TakeUndoSnapshot(store, undo, state, messages));
    QFile::remove(undo);
    UndoLastChange(store, undo, state, messages, host);
    EXPECT_EQ(messages.texts(), QStringList{"元に戻すためのデータ「Undo.dat」ファイルが見つかりません。\r\n"
                                            "データを元に戻すことは出来ませんでした。"});
    EXPECT_FALSE(state.offeredFor(store));
}

// The bulk registration binds the table to the exchange file while its
// candidates are shown; a bulk revision there snapshots the candidates. Once
// the table is back on the collection file, that snapshot is not offered and
// undo leaves the collection alone; the same holds after a switch to another
// data folder and back, and for a second run's candidates in the same file.
TEST_F(UndoTest, SnapshotIsOfferedOnlyForTheFileAndBindingItCameFrom)
{
    const QString exchange = dir.filePath("Temp.dat");
    writeFile(exchange, utf16(titleLine("candidate") + "\r\n"));
    const auto bindTo = [&](const QString& file) {
        store.setCollectionPath(file);
        ASSERT_TRUE(store.LoadCollection());
    };
    bindTo(exchange);
    ASSERT_TRUE(TakeUndoSnapshot(store, undo, state, messages));
    EXPECT_TRUE(state.offeredFor(store));
    const QByteArray collection = readFile(path);

    bindTo(path);  // 登録 or 中止
    EXPECT_FALSE(state.offeredFor(store));
    UndoLastChange(store, undo, state, messages, host);
    EXPECT_EQ(readFile(path), collection);
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"a", "b"}));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(path));

    // The next run's candidates in the same exchange file.
    bindTo(exchange);
    EXPECT_FALSE(state.offeredFor(store));

    // Another data folder and back; a reload of the same file keeps it.
    bindTo(path);
    ASSERT_TRUE(TakeUndoSnapshot(store, undo, state, messages));
    ASSERT_TRUE(store.LoadCollection());
    EXPECT_TRUE(state.offeredFor(store));
    const QString other = dir.filePath("other/BaseData.dat");
    QDir().mkpath(dir.filePath("other"));
    writeFile(other, utf16(titleLine("elsewhere") + "\r\n"));
    bindTo(other);
    EXPECT_FALSE(state.offeredFor(store));
    bindTo(path);
    EXPECT_FALSE(state.offeredFor(store));
}

TEST(CopyFileReplacing, CopiesReplacesAndRefusesItself)
{
    QTemporaryDir dir;
    RecordingMessages messages;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    EXPECT_FALSE(CopyFileReplacing(a, b, messages));  // no source
    writeFile(a, "source bytes");
    writeFile(b, "old");
    EXPECT_TRUE(CopyFileReplacing(a, b, messages));
    EXPECT_EQ(readFile(b), QByteArray("source bytes"));
    EXPECT_FALSE(CopyFileReplacing(a, a, messages));
    EXPECT_EQ(messages.texts(), QStringList{"保存元ファイルと保存先ファイルが同じです"});
    EXPECT_EQ(readFile(a), QByteArray("source bytes"));

    // A link in the target's place is replaced, its own target untouched.
    const QString elsewhere = dir.filePath("elsewhere");
    writeFile(elsewhere, "keep");
    QFile::remove(b);
    QFile::link(elsewhere, b);
    EXPECT_TRUE(CopyFileReplacing(a, b, messages));
    EXPECT_EQ(readFile(elsewhere), QByteArray("keep"));
    EXPECT_EQ(readFile(b), QByteArray("source bytes"));
}
