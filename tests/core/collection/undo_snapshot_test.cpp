#include "collection/undo_snapshot.h"

#include "collection_test_support.h"
#include "support/test_support.h"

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
    EXPECT_FALSE(state.enabled());
    ASSERT_TRUE(TakeUndoSnapshot(store, undo, state, messages));
    EXPECT_TRUE(state.enabled());
    ASSERT_TRUE(store.ReplaceRecord(titleLine("changed"), 0));
    ASSERT_TRUE(store.AppendRecord(titleLine("later")));
    UndoLastChange(store, undo, state, messages, host);
    EXPECT_EQ(titlesOf(store.table()), (QStringList{"a", "b"}));
    EXPECT_FALSE(state.enabled());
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
    EXPECT_FALSE(state.enabled());
}

TEST_F(UndoTest, MissingSnapshotIsReported)
{
    state.setEnabled(true);
    UndoLastChange(store, undo, state, messages, host);
    EXPECT_EQ(messages.texts(), QStringList{"元に戻すためのデータ「Undo.dat」ファイルが見つかりません。\r\n"
                                            "データを元に戻すことは出来ませんでした。"});
    EXPECT_FALSE(state.enabled());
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
