/*
 * Checks that TextLineStream, which reads a file line by line, yields exactly the lines splitLines
 * gives for the whole decoded text. UTF-16 files are read in pieces, so cases put a CR LF, a lone
 * CR and long lines across the piece boundary. Other cases cover CP932, a stray trailing byte, a
 * missing file and a folder.
 */
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "io/text_line_stream.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// A UTF-16 file is read in pieces of this many characters; the cases put
// line breaks and long lines across that seam.
constexpr qsizetype kPiece = 1 << 19;

// Collects every line the stream yields, copying each view into a string. If open fails no lines
// are read, and the stream's error text is passed out when asked for.
QStringList streamedLines(const QString& path, QString* error = nullptr)
{
    TextLineStream stream(path);
    QStringList lines;
    QStringView line;
    if (stream.open())
        while (stream.next(line))
            lines.append(line.toString());
    if (error)
        *error = stream.error();
    return lines;
}

// Reference result: the lines of the whole text as splitLines splits it.
QStringList wholeLines(const QString& text)
{
    QStringList lines;
    for (QStringView l : splitLines(text))
        lines.append(l.toString());
    return lines;
}

TEST(TextLineStream, GivesTheLinesAWholeReadGives)
{
    // One character short of a piece, so a break written right after it falls at the piece
    // boundary.
    const QString filler(kPiece - 1, u'あ');
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"CR LF, lone CR, lone LF, empty lines", "a\r\nb\rc\nd\r\n\r\n\ne"},
        {"final break opens no empty line", "a\r\nb\r\n"},
        {"a CR ending the text", "a\rb\r"},
        {"CR LF split across the piece seam", filler + "\r\nnext"},
        {"lone CR at the piece seam", filler + "\rnext\r\n"},
        {"a line longer than a piece", QString(kPiece * 2 + 3, u'x') + "\r\nend"},
        {"lone CRs only, longer than a piece", QString(kPiece, u'y') + "\ry\rz"},
        {"empty file", ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.dat");
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFileAtomically(path, encodeUtf16LeWithBom(c.text)));
        EXPECT_EQ(streamedLines(path), wholeLines(c.text)) << c.name;
    }
}

TEST(TextLineStream, OtherEncodingsMissingFilesAndOddBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.dat");
    writeFile(path, encodeCp932(u"髙橋\r\n①"));
    EXPECT_EQ(streamedLines(path), QStringList({"髙橋", "①"}));

    // An odd byte at the very end is no character: dropped, as a whole read drops it.
    writeFile(path, encodeUtf16LeWithBom(u"ab\r\ncd") + "\x41");
    EXPECT_EQ(streamedLines(path), QStringList({"ab", "cd"}));

    // A missing file opens without error and reports that it does not exist.
    TextLineStream missing(dir.filePath("none.dat"));
    EXPECT_TRUE(missing.open());
    EXPECT_FALSE(missing.exists());

    QString error;
    // A folder gives no lines and must set an error.
    EXPECT_TRUE(streamedLines(dir.path(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty()) << "a folder is no file";
}

}  // namespace
