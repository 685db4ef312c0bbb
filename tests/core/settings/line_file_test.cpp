/*
 * Tests the line-file helpers, which treat a text file as a list of lines. AppendLine, ReplaceLine
 * and DeleteLine rewrite the whole file as UTF-16, with CR LF after every line. readLineFile
 * returns the lines without their breaks. Positions count from zero. A position with no line, or a
 * line that contains a break, is refused without writing, and a failed write leaves the old file
 * in place.
 */
#include "io/text_codec.h"
#include "settings/line_file.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

class LineFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Kategorie.dat"));
};

}  // namespace

TEST_F(LineFileTest, ChangesStartingFromAMissingFile)
{
    ASSERT_TRUE(AppendLine(path, QStringLiteral("一")).ok);
    // The first append creates the file, and its bytes are compared exactly.
    EXPECT_EQ(readFile(path), QByteArray("\xFF\xFE", 2) + QByteArray("\x00\x4E\r\0\n\0", 6));
    ASSERT_TRUE(AppendLine(path, QStringLiteral("two")).ok);
    ASSERT_TRUE(AppendLine(path, QString()).ok);
    ASSERT_TRUE(AppendLine(path, QStringLiteral("four")).ok);
    // The lines are 一, two, an empty line and four. Replacing position 1 gives 一, 2, empty, four,
    // and deleting position 0 leaves 2, empty, four.
    ASSERT_TRUE(ReplaceLine(path, QStringLiteral("2"), 1).ok);
    ASSERT_TRUE(DeleteLine(path, 0).ok);
    EXPECT_EQ(readLineFile(path), QStringList({"2", "", "four"}));
    EXPECT_EQ(readFile(path), utf16(QStringLiteral("2\r\n\r\nfour\r\n")));
}

TEST_F(LineFileTest, PositionWithoutALineIsRefusedAndNothingWritten)
{
    // A missing file has no lines, so even position 0 is refused and no file is created.
    EXPECT_FALSE(ReplaceLine(path, QStringLiteral("x"), 0).ok);
    EXPECT_FALSE(DeleteLine(path, 0).ok);
    EXPECT_FALSE(QFile::exists(path));

    const QByteArray before = utf16(QStringLiteral("a\r\nb\r\n"));
    writeFile(path, before);
    // With two lines, -1, 2 and 100 are each refused with an error text, and the file bytes stay
    // as they were.
    for (qsizetype position : {qsizetype(-1), qsizetype(2), qsizetype(100)}) {
        const WriteResult replaced = ReplaceLine(path, QStringLiteral("x"), position);
        EXPECT_FALSE(replaced.ok) << position;
        EXPECT_FALSE(replaced.error.isEmpty());
        EXPECT_FALSE(DeleteLine(path, position).ok) << position;
    }
    EXPECT_EQ(readFile(path), before);
}

TEST_F(LineFileTest, LineWithABreakIsRefused)
{
    EXPECT_FALSE(AppendLine(path, QStringLiteral("a\r\nb")).ok);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LineFileTest, MarklessCp932FileIsReadAndRewrittenAsUtf16)
{
    writeFile(path, encodeCp932(QStringLiteral("小説\r\n漫画～")));  // no final line break
    // The CP932 file has no mark and no final break, yet it is read as two lines.
    EXPECT_EQ(readLineFile(path), QStringList({"小説", "漫画～"}));
    ASSERT_TRUE(AppendLine(path, QStringLiteral("雑誌")).ok);
    // The next change rewrites the whole file as UTF-16 and adds the missing final break.
    EXPECT_EQ(readFile(path), utf16(QStringLiteral("小説\r\n漫画～\r\n雑誌\r\n")));
}

TEST_F(LineFileTest, FailedWriteKeepsTheOldFile)
{
    const QByteArray before = utf16(QStringLiteral("a\r\n"));
    writeFile(path, before);
    setInjectedWriteFailure(QStringLiteral("No space left on device"));
    const WriteResult result = AppendLine(path, QStringLiteral("b"));
    setInjectedWriteFailure({});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("No space left on device"));
    EXPECT_EQ(readFile(path), before);
}
