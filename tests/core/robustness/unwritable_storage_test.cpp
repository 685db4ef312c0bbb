// Writes into a full filesystem and into a read-only data folder: each
// writer fails with a message that says why, and every existing file stays
// as it was. The storage is a 64 KiB tmpfs (remounted read-only for the
// second case) where the machine lets the test mount one; elsewhere the
// failure is injected below the atomic writer, as a full disk would cause.

#include "collection/collection_store.h"
#include "core/collection/collection_test_support.h"
#include "io/atomic_file.h"
#include "io/file_error.h"
#include "robustness_support.h"
#include "settings/ini_file.h"
#include "settings/line_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Full fills a small tmpfs and ReadOnly remounts it read-only. When no mount is possible, each one
// only selects the errno that expectedReason turns into the injected message.
enum class Storage { Full, ReadOnly };

class UnwritableStorageTest : public ::testing::TestWithParam<Storage> {
protected:
    // Every file is written, snapshotted into before and loaded into the store while the folder
    // can still be written; only then does makeUnwritable run. The mount is tried only if
    // QUILLERY_TEST_NO_MOUNT is unset, and it succeeds only where the process may mount. Once
    // mounted, the tmpfs covers the folder, so the files below land inside it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath("data");
        ASSERT_TRUE(QDir().mkpath(folder));
        // QUILLERY_TEST_NO_MOUNT tries the injected failure where mounting works.
        mounted = !qEnvironmentVariableIsSet("QUILLERY_TEST_NO_MOUNT") &&
                  ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
        collection = folder + "/BaseData.dat";
        settings = folder + "/Setting.ini";
        lineFile = folder + "/Kategorie.dat";
        writeFile(collection, collectionBytes(generatedCollectionLines(60)));
        writeFile(settings, utf16("[Main]\r\nColor=clWhite\r\n\r\n"));
        writeFile(lineFile, utf16("小説\r\n漫画\r\n"));
        // The bytes every check compares against, in the order collection, settings, line file.
        before = {readFile(collection), readFile(settings), readFile(lineFile)};
        store.setCollectionPath(collection);
        host.store = &store;
        ASSERT_TRUE(store.LoadCollection());
        makeUnwritable();
    }

    // The injected failure is cleared so it cannot reach later tests. MNT_DETACH unmounts lazily,
    // so a handle still open does not make the unmount fail.
    void TearDown() override
    {
        setInjectedWriteFailure({});
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }

    // There are three outcomes: no mount leads to an injected failure, ReadOnly remounts the
    // tmpfs, and Full writes 1 KiB blocks into a filler file until the 64 KiB are used up.
    void makeUnwritable()
    {
        if (!mounted) {
            setInjectedWriteFailure(expectedReason());
            return;
        }
        if (GetParam() == Storage::ReadOnly) {
            ASSERT_EQ(::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
            return;
        }
        QFile filler(folder + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        // The loop stops at the first short write or failed flush. The flush makes each block
        // reach the filesystem, so running out of space shows here and not later.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    // The reason the user reads, in Japanese.
    static QString expectedReason()
    {
        // The same function and errno serve both the injected failure and the comparison, so the
        // expected text matches on either path.
        return fileErrorReason(GetParam() == Storage::Full ? ENOSPC : EROFS, FileAction::Write);
    }

    // Besides the bytes, no other file may remain in the folder, such as a temporary file left by
    // a failed atomic write. Only filler, from the Full case, is allowed.
    void expectFilesUnchanged()
    {
        EXPECT_EQ(readFile(collection), before[0]);
        EXPECT_EQ(readFile(settings), before[1]);
        EXPECT_EQ(readFile(lineFile), before[2]);
        const QStringList names = QDir(folder).entryList(QDir::Files);
        for (const QString& name : names)
            EXPECT_TRUE(name == "BaseData.dat" || name == "Setting.ini" || name == "Kategorie.dat" || name == "filler")
                << "left behind: " << name.toStdString();
    }

    QTemporaryDir dir;
    QString folder, collection, settings, lineFile;
    QList<QByteArray> before;
    bool mounted = false;
    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store{messages, host};
};

TEST_P(UnwritableStorageTest, CollectionChangeFailsWithReasonAndKeepsFile)
{
    // The printout tells which of the two paths this run took, since both pass under the same test
    // name.
    std::printf("[ storage  ] %s\n", mounted ? "64 KiB tmpfs" : "injected write failure (mounting not permitted)");
    const size_t volumes = store.table().size();
    EXPECT_FALSE(store.AppendRecord(titleLine("入らない巻")));
    EXPECT_FALSE(store.ReplaceRecord(titleLine("書けない題名"), 3));
    EXPECT_FALSE(store.DeleteRecords({1}));
    // There is one message for each of the three failed changes.
    ASSERT_EQ(messages.messages.size(), 3);
    for (const RecordedMessage& m : messages.messages) {
        EXPECT_EQ(m.kind, MessageKind::Error);
        // The message is laid out as a fixed first line, then the path, then the reason as the
        // third CRLF-separated part. value(2) yields an empty string if that part is missing, so a
        // missing reason fails the comparison rather than crashing.
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("データを保存できませんでした。\r\n") + collection)) << m.text.toStdString();
        // The reason follows the path, in Japanese.
        EXPECT_EQ(m.text.split(QStringLiteral("\r\n")).value(2), expectedReason()) << m.text.toStdString();
    }
    // The in-memory table is unchanged as well: the same count, and volume 3 keeps its generated
    // title.
    EXPECT_EQ(store.table().size(), volumes);
    EXPECT_EQ(store.table()[3].text(Item::Title), QStringLiteral("題名 000003"));
    expectFilesUnchanged();
}

// The settings file and the line file go through their own writers, and each returns a WriteResult
// rather than showing a message. DeleteLine is checked only for failure.
TEST_P(UnwritableStorageTest, SettingsAndLineFilesFailWithReasonAndKeepFiles)
{
    IniFile ini(settings);
    ini.writeString(u"Main", u"Color", QStringLiteral("clBlack"));
    const WriteResult saved = ini.save();
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, expectedReason());
    const WriteResult appended = AppendLine(lineFile, QStringLiteral("新しい分類"));
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.error, expectedReason());
    EXPECT_FALSE(DeleteLine(lineFile, 0).ok);
    expectFilesUnchanged();
}

TEST_P(UnwritableStorageTest, CommandLineAddFailsWithMessageAndKeepsFile)
{
    // Skipped when not mounted, because the injected failure lives in this process and the child
    // would write normally.
    if (!mounted)
        GTEST_SKIP() << "needs a real unwritable filesystem: an injected failure does not reach another process";
    const Finished run = runToEnd(QStringLiteral(QUILLERY_CLI), {"--data", folder, "add", "--set", "Title=入らない巻"},
                                  childEnvironment(dir.filePath("home")));
    // runToEnd reports -1 when the child does not exit normally, so a crash fails this check too.
    EXPECT_EQ(run.exitCode, 1);
    const QString err = QString::fromUtf8(run.standardError);
    EXPECT_TRUE(err.contains(QStringLiteral("エラー: データを保存できませんでした。"))) << run.standardError.toStdString();
    EXPECT_TRUE(err.contains(expectedReason())) << run.standardError.toStdString();
    expectFilesUnchanged();
}

// The cases are named full_disk and read_only.
INSTANTIATE_TEST_SUITE_P(Storage, UnwritableStorageTest, ::testing::Values(Storage::Full, Storage::ReadOnly),
                         [](const auto& info) { return info.param == Storage::Full ? "full_disk" : "read_only"; });

}  // namespace
