/*
 * Checks text decoding and encoding. Encodings are detected by byte order mark and by UTF-8
 * validity, falling back to CP932. CP932 decoding is compared with fixture files and with ICU's
 * windows-932 converter. Lines are split on any line end, and whole files are read. Atomic writes
 * must replace a file whole only when they succeed, whether given all bytes at once or streamed
 * through AtomicFileWriter and committed. The injected write failure is set and cleared by free
 * functions around a single write.
 */
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "io/text_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

using namespace quillery;
using namespace quillery::test;

TEST(TextCodec, Cp932SampleDecodesWithMicrosoftMappings)
{
    // An empty read means the fixture is missing, so the test stops rather than comparing against
    // nothing.
    const QByteArray bytes = readFile(fixturePath("sjis/sample_cp932.txt"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(detectEncoding(bytes), TextEncoding::Cp932);
    // The expected text is stored as UTF-8, so the check does not itself depend on a CP932
    // decoder.
    const QString expected = QString::fromUtf8(readFile(fixturePath("sjis/decoded_as_cp932_utf8.txt")));
    EXPECT_EQ(decodeText(bytes), expected);
}

TEST(TextCodec, Cp932RoundTripKeepsTheMicrosoftCharacters)
{
    const QString text = QStringLiteral("～∥－￢①Ⅰ㈱髙﨑ｱｶﾞ漢字，”");
    // A round trip alone would pass with any consistent mapping, so the two byte checks pin ～ and
    // ∥ to fixed pairs.
    EXPECT_EQ(decodeCp932(encodeCp932(text)), text);
    EXPECT_EQ(encodeCp932(u"～"), QByteArray("\x81\x60"));
    EXPECT_EQ(encodeCp932(u"∥"), QByteArray("\x81\x61"));
}

TEST(TextCodec, Cp932WriterFoldsLookAlikesAndMarksTheRest)
{
    // Look-alike code points with no pair of their own are written as the pair of a similar
    // character. A character the code page cannot hold becomes one '?', even when it takes two
    // UTF-16 units.
    EXPECT_EQ(encodeCp932(u"\u301C"), QByteArray("\x81\x60"));  // wave dash
    EXPECT_EQ(encodeCp932(u"\u2212"), QByteArray("\x81\x7c"));  // minus sign
    EXPECT_EQ(encodeCp932(u"a\U0001F600b"), QByteArray("a?b"));
}

namespace {

// Reference decoder: decodes with ICU's windows-932 converter and returns an empty string if ICU
// reports any failure.
QString decodedByIcu(const QByteArray& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-932", &status);
    ucnv_setSubstChars(conv, "?", 1, &status);  // as the program's converter: U+FFFD for broken bytes
    // Sized at one unit per input byte plus one for ICU's terminator; if that were too small, ICU
    // would report an error and the result would be empty.
    QString out(bytes.size() + 1, Qt::Uninitialized);
    const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.data(),
                                    int32_t(bytes.size()), &status);
    ucnv_close(conv);
    // n counts the units written, without the terminator.
    out.truncate(U_SUCCESS(status) ? n : 0);
    return out;
}

}  // namespace

// Comparing with ICU on every case pins down how many replacement characters each broken run
// yields and which following bytes survive as characters.
TEST(TextCodec, Cp932DecodesBrokenBytesAsIcuDoes)
{
    // Valid lines around broken ones: a lead byte before a line end, at the
    // very end and before a byte that cannot follow it, an unassigned pair,
    // bytes outside the code's ranges, a trail byte alone.
    const QByteArray cases[] = {
        QByteArray("\x8A\xBF\x8E\x9A\r\nabc\x82\r\n\x82\xA0"),
        QByteArray("\x8A\xBF\r\n\x82"),
        QByteArray("\x82\x0D\x0A\x82\x20\x82\xA0"),
        QByteArray("\x85\x40\x81\xAD\xEB\x40\r\n\x81\x60"),
        QByteArray("\x80\xA0\xFD\xFE\xFF\x40\xB1\xDE\r\n\xFC\xFC"),
        QByteArray("abc\r\n\xA5\x5C\x7E\r\n\x87\x40\xED\x40\xFA\x40"),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(decodeCp932(bytes), decodedByIcu(bytes)) << bytes.toHex().toStdString();
}

// One malformed sequence anywhere sends the whole input to CP932, even after valid ASCII, as in
// the cut-short case.
TEST(TextCodec, TextWithoutMarkIsUtf8OnlyWhenValid)
{
    const std::pair<QByteArray, TextEncoding> cases[] = {
        {"abc", TextEncoding::Utf8},
        {"\xE5\xB7\xBB\xF0\x9F\x98\x80", TextEncoding::Utf8},   // 巻 and a letter outside the plane
        {"\x8A\xBF\x8E\x9A", TextEncoding::Cp932},               // 漢字 in CP932
        {"\xED\xA0\x80", TextEncoding::Cp932},                   // a surrogate written as UTF-8
        {"\xC0\xAF", TextEncoding::Cp932},                       // an overlong form
        {"abc\xE5\xB7", TextEncoding::Cp932},                    // cut short
        {"\xF4\x90\x80\x80", TextEncoding::Cp932},               // beyond U+10FFFF
    };
    for (const auto& [bytes, encoding] : cases)
        EXPECT_EQ(detectEncoding(bytes), encoding) << bytes.toHex().toStdString();
}

TEST(TextCodec, ByteOrderMarkDecides)
{
    const QString text = QStringLiteral("巻1\r\nabc");
    EXPECT_EQ(decodeText(encodeUtf16LeWithBom(text)), text);
    EXPECT_EQ(decodeText(encodeUtf8WithBom(text)), text);
    // Builds UTF-16 big-endian by hand, high byte first, after an FE FF mark, to check that
    // decodeText honours that mark too.
    QByteArray be("\xFE\xFF");
    for (QChar c : text) {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(decodeText(be), text);
    EXPECT_EQ(decodeText(text.toUtf8()), text);  // no mark, valid UTF-8
    // Empty input decodes to an empty string, not an error.
    EXPECT_EQ(decodeText(QByteArray()), QString());
}

// CR LF, a lone CR and a lone LF each end a line. A break at the very end opens no extra empty
// line, but two breaks in a row leave an empty line between them, so "\r\r" gives two empty lines.
TEST(TextCodec, SplitLinesTakesEveryLineEnd)
{
    const struct {
        const char16_t* text;
        QStringList lines;
    } cases[] = {
        {u"a\r\nb\rc\nd\r\n\r\ne", {"a", "b", "c", "d", "", "e"}},
        {u"", {}},
        {u"x\r\n", {"x"}},
        {u"x\r", {"x"}},
        {u"\r\r", {"", ""}},
        {u"a\rb\r\nc", {"a", "b", "c"}},
        {u"a\n\nb", {"a", "", "b"}},
        {u"\r\n\r\n", {"", ""}},
        {u"no end", {"no end"}},
        {u"a\nb\rc\rd", {"a", "b", "c", "d"}},  // lone CRs after the last LF
    };
    for (const auto& c : cases) {
        QStringList got;
        // splitLines yields views into c.text; each is copied to a string before comparing.
        for (auto l : splitLines(QStringView(c.text)))
            got << l.toString();
        EXPECT_EQ(got, c.lines) << QString::fromUtf16(c.text).toStdString();
    }
}

// readTextFile must give what decoding the bytes gives: an odd byte after UTF-16 is dropped, and a
// lone mark or an empty file gives an empty string. Every case must report that the file exists,
// with no error.
TEST(TextFile, ReadsEveryEncodingLikeDecodeText)
{
    const QString text = QStringLiteral("巻1\r\nabc");
    const struct {
        const char* name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"UTF-16 LE", encodeUtf16LeWithBom(text), text},
        {"UTF-16 LE, odd last byte", encodeUtf16LeWithBom(text) + 'x', text},
        {"UTF-16 LE, mark only", QByteArray("\xFF\xFE"), QString()},
        {"UTF-8 with mark", encodeUtf8WithBom(text), text},
        {"UTF-8", text.toUtf8(), text},
        {"CP932", encodeCp932(text), text},
        {"one byte", QByteArray("a"), QStringLiteral("a")},
        {"empty", QByteArray(), QString()},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath("f.dat");
        writeFile(path, c.bytes);
        bool exists = false;
        QString error;
        EXPECT_EQ(readTextFile(path, &exists, &error), c.expected) << c.name;
        EXPECT_TRUE(exists) << c.name;
        EXPECT_TRUE(error.isEmpty()) << c.name;
    }
    // exists starts true, so the check proves the call cleared it; a missing file is reported
    // through exists, not as an error.
    bool exists = true;
    QString error;
    EXPECT_TRUE(readTextFile(dir.filePath("missing.dat"), &exists, &error).isEmpty());
    EXPECT_FALSE(exists);
    EXPECT_TRUE(error.isEmpty());
    // A folder exists but cannot be read, so unlike a missing file it must set an error.
    EXPECT_TRUE(readTextFile(dir.path(), &exists, &error).isEmpty());  // a folder cannot be read
    EXPECT_FALSE(error.isEmpty());
}

TEST(AtomicFile, ReplacesWholeAndKeepsOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.dat");
    ASSERT_TRUE(writeFileAtomically(path, "old").ok);
    ASSERT_TRUE(writeFileAtomically(path, "new content").ok);
    EXPECT_EQ(readFile(path), QByteArray("new content"));

    // Makes the next write fail with this text; it is cleared right after that write so no later
    // write is affected.
    setInjectedWriteFailure("No space left on device");
    const WriteResult r = writeFileAtomically(path, "lost");
    setInjectedWriteFailure({});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "No space left on device");
    // The failed write must leave the previous content in place.
    EXPECT_EQ(readFile(path), QByteArray("new content"));
}

TEST(AtomicFile, StreamedWriteReplacesOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.dat");
    ASSERT_TRUE(writeFileAtomically(path, "old").ok);
    {
        // A writer destroyed without commit must discard its data and remove its temporary file,
        // which the listing with hidden files checks.
        AtomicFileWriter abandoned(path);
        EXPECT_TRUE(abandoned.write("half of a new"));
    }
    EXPECT_EQ(readFile(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"f.dat"})) << "temporary removed";

    AtomicFileWriter writer(path);
    EXPECT_TRUE(writer.write("new "));
    EXPECT_TRUE(writer.write("content"));
    // Written data stays out of the target until commit.
    EXPECT_EQ(readFile(path), QByteArray("old"));
    EXPECT_TRUE(writer.commit().ok);
    EXPECT_EQ(readFile(path), QByteArray("new content"));
}

TEST(AtomicFile, UnwritableFolderFailsWithAReason)
{
    // The path lies under a folder that does not exist; the result must carry a reason text.
    const WriteResult r = writeFileAtomically("/nonexistent-folder/x/f.dat", "x");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}
