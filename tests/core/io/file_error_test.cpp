/*
 * Checks that failed file operations get a Japanese reason. The sources are real failures from the
 * atomic writer and from reading a folder, errno codes, and error texts from the system. It also
 * checks the message that joins an action, a path and a reason. A last test checks that replacing
 * a file through a symbolic link writes the link's target and keeps its permission bits. Each test
 * makes its own temporary folder.
 */
#include "io/atomic_file.h"
#include "io/file_error.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Expected reasons shared by the cases below; the tests compare whole strings, so any change of
// wording must also be made here.
const QString kMissingFolder = QStringLiteral("保存先のフォルダが見つかりません。");
const QString kFolderInTheWay = QStringLiteral("同じ名前のフォルダがあります。");

TEST(FileError, RealFailuresGiveTheReasonInJapanese)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("folder");
    struct Case {
        const char* name;
        QString reason;
        QString expected;
    };
    QString readError;
    // The read must run before the table is built, since the table copies readError.
    readWholeFile(dir.filePath("folder"), nullptr, &readError);
    // Both writes run while the table is built; each reason is compared to one of the constants
    // above.
    const Case cases[] = {
        {"write into a missing folder", writeFileAtomically(dir.filePath("no/such/f.dat"), "x").error, kMissingFolder},
        {"write over a folder", writeFileAtomically(dir.filePath("folder"), "x").error, kFolderInTheWay},
        {"read a folder", readError, kFolderInTheWay},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reason, c.expected) << c.name;
    // A failed write leaves nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"folder"}));
}

TEST(FileError, DevicesAndSystemTextsAreRecognised)
{
    // A QFile that failed to open gives its reason through the FileAction overload.
    QFile missing("/nonexistent-quillery/f.dat");
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileErrorReason(missing, FileAction::Read), QStringLiteral("ファイルまたはフォルダが見つかりません。"));

    // A text is matched by a system phrase it contains, even inside a longer message, and gives
    // the same reason as the errno that phrase belongs to.
    EXPECT_EQ(fileErrorReasonFromText("Read-only file system"), fileErrorReason(EROFS));
    EXPECT_EQ(fileErrorReasonFromText("Failed to write: No space left on device"), fileErrorReason(ENOSPC));
    EXPECT_EQ(fileErrorReasonFromText("Existing file /x/a.dat is not writable"), fileErrorReason(EACCES));
    EXPECT_EQ(fileErrorReason(ETXTBSY), QStringLiteral("ファイルが他のプログラムで使用中です。"));
    // The rest keeps the system's words, marked as such.
    EXPECT_EQ(fileErrorReasonFromText("something odd"), QStringLiteral("システムのエラーです（something odd）。"));
    EXPECT_TRUE(fileErrorReason(ENOTSOCK).startsWith(QStringLiteral("システムのエラーです（")));
}

TEST(FileError, MessageNamesWhatFailedTheFileAndTheReason)
{
    // Parts are joined with CR LF; an empty reason drops both its line and its separator.
    EXPECT_EQ(fileFailureMessage("保存できませんでした。", "/d/a.csv", kMissingFolder),
              "保存できませんでした。\r\n/d/a.csv\r\n" + kMissingFolder);
    EXPECT_EQ(fileFailureMessage("保存できませんでした。", "/d/a.csv", {}), "保存できませんでした。\r\n/d/a.csv");
}

TEST(AtomicFile, ReplacementKeepsPermissionsAndTheUsersLink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.dat");
    ASSERT_TRUE(writeFileAtomically(real, "old").ok);
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(real, dir.filePath("link.dat")));

    // Writing through the link must replace the target's content and leave link.dat a link, not
    // turn it into a regular file.
    ASSERT_TRUE(writeFileAtomically(dir.filePath("link.dat"), "new").ok);
    EXPECT_TRUE(QFileInfo(dir.filePath("link.dat")).isSymLink());
    EXPECT_EQ(readFile(real), QByteArray("new"));
    // Only the nine rwx bits are compared, so any other mode bits do not matter; owner read/write
    // and group read must survive the replacement.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(real) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

}  // namespace
