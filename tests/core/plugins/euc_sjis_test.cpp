/*
 * Checks the EUC-JP to Shift_JIS byte conversion in three ways. First, across the JIS X 0208 rows
 * it compares against ICU converting EUC-JP to Unicode and then to CP932. Second, it uses
 * hand-picked single bytes, half-width katakana and a cut-off lead byte. Third, it converts a file
 * in place. StrictConverter wraps one ICU converter whose callbacks stop at anything that does not
 * map exactly, so ICU's substitutions never enter the comparison.
 */
#include "plugins/euc_sjis.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// One converter of ICU that stops at anything it cannot map exactly.
class StrictConverter {
public:
    explicit StrictConverter(const char* name)
    {
        UErrorCode status = U_ZERO_ERROR;
        conv_ = ucnv_open(name, &status);
        // With the STOP callbacks, ICU reports an error instead of substituting a character.
        ucnv_setToUCallBack(conv_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(conv_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    ~StrictConverter() { ucnv_close(conv_); }
    bool ok() const { return conv_ != nullptr; }
    bool toUnicode(const QByteArray& bytes, std::u16string* text)
    {
        UErrorCode status = U_ZERO_ERROR;
        UChar buffer[8];
        // Eight units are enough for what one two-byte code gives. An overflow or unmappable input
        // leaves a failing status, and producing nothing (n of 0) also counts as failure.
        const int32_t n = ucnv_toUChars(conv_, buffer, 8, bytes.constData(), int32_t(bytes.size()), &status);
        *text = std::u16string(buffer, size_t(std::max(n, 0)));
        return U_SUCCESS(status) && n > 0;
    }
    bool fromUnicode(const std::u16string& text, QByteArray* bytes)
    {
        UErrorCode status = U_ZERO_ERROR;
        char buffer[8];
        const int32_t n = ucnv_fromUChars(conv_, buffer, 8, text.data(), int32_t(text.size()), &status);
        *bytes = QByteArray(buffer, std::max(n, 0));
        return U_SUCCESS(status) && n > 0;
    }

private:
    UConverter* conv_ = nullptr;
};

}  // namespace

// Every two-byte JIS X 0208 code of EUC-JP that ICU maps to CP932 comes out
// of the byte rule exactly as ICU's EUC-JP -> Unicode -> CP932 gives it.
TEST(EucSjis, AgreesWithIcuOverJisX0208)
{
    StrictConverter euc("EUC-JP");
    StrictConverter cp932("windows-31j");
    ASSERT_TRUE(euc.ok() && cp932.ok());
    int compared = 0;
    QStringList differences;
    // The row is lead − 0xA0, so 0xA1 is row 1. The skip below drops leads 0xA9 to 0xAF (rows 9 to
    // 15) and 0xF5 to 0xFE (rows 85 to 94).
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        // JIS X 0208: rows 1 to 8 and 16 to 84. Rows 13 and 89 to 94 are
        // vendor extensions with several CP932 forms.
        if ((lead > 0xA8 && lead < 0xB0) || lead > 0xF4)
            continue;
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            QByteArray code;
            code.append(char(lead)).append(char(trail));
            std::u16string text;
            QByteArray expected;
            // Codes that either converter refuses, such as unassigned cells, are left out, so only
            // real characters are compared.
            if (!euc.toUnicode(code, &text) || !cp932.fromUnicode(text, &expected))
                continue;
            ++compared;
            if (eucJpToShiftJis(code) != expected)
                differences.append(QString::fromLatin1(code.toHex()));
        }
    }
    // The lower bound catches a loop that compared almost nothing, for example when both
    // converters refuse everything.
    EXPECT_GT(compared, 6800);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u' ').toStdString();
}

TEST(EucSjis, SingleBytesAndHalfWidthKatakana)
{
    const struct {
        QByteArray euc;
        QByteArray sjis;
    } cases[] = {
        {"plain ASCII, 123\r\n", "plain ASCII, 123\r\n"},
        {"\x80\xFF", "\x80\xFF"},
        {"\x8E\xB1\x8E\xDD", "\xB1\xDD"},             // ｱﾝ
        {"\xC6\xFC\xCB\xDC", "\x93\xFA\x96\x7B"},     // 日本
        {"a\xA4\xA2", "a\x82\xA0"},                   // aあ
        {"\xA4", "\xA4"},                             // a lead byte cut off stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(eucJpToShiftJis(c.euc), c.sjis) << c.euc.toHex().constData();
}

TEST(EucSjis, ConvertsAFileInPlaceAndLeavesAMissingOneAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    // A missing file counts as success and is not created.
    EXPECT_TRUE(convertFileEucToSjis(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    writeFile(path, "<p>\xC6\xFC\xCB\xDC</p>");
    EXPECT_TRUE(convertFileEucToSjis(path));
    EXPECT_EQ(readFile(path), QByteArray("<p>\x93\xFA\x96\x7B</p>"));
}
