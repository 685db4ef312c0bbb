/*
 * Checks how colour text and VclColor values convert both ways, and how IniFile uses that
 * conversion. Names are matched regardless of letter case. Text may also be `$` hex or decimal,
 * signed or unsigned. Writing prefers a name and falls back to eight hex digits. The last test
 * reads a decimal setting, saves it, and finds it written back in hex form.
 */
#include "settings/ini_file.h"
#include "settings/vcl_colors.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

// Each accepted text maps to one 32-bit value. 16772846 is 0x00FFEEEE. -16777201 wraps to the same
// bits as 4278190095, which is 0xFF00000F.
TEST(VclColors, ReadsNamesHexAndDecimal)
{
    const struct {
        const char16_t* text;
        VclColor value;
    } cases[] = {
        {u"clWhite", 0x00FFFFFF},   {u"CLWHITE", 0x00FFFFFF},   {u"clBlack", 0},
        {u"clRed", 0x000000FF},     {u"clNavy", 0x00800000},    {u"clMoneyGreen", 0x00C0DCC0},
        {u"clBtnFace", 0xFF00000F}, {u"clHotLight", 0xFF00001A}, {u"clMenuBar", 0xFF00001E},
        {u"clScrollBar", 0xFF000000}, {u"clNone", 0x1FFFFFFF},  {u"clDefault", 0x20000000},
        {u"clLtGray", 0x00C0C0C0},  {u"clDkGray", 0x00808080},
        {u"$00EEBEEE", 0x00EEBEEE}, {u"$FF00000F", 0xFF00000F}, {u"16772846", 0x00FFEEEE},
        {u"-16777201", 0xFF00000F}, {u"4278190095", 0xFF00000F}, {u"0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vclColorFromText(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
    // These are all rejected with std::nullopt: empty text, an unknown name, non-hex digits after
    // `$`, a `#` prefix, and 4294967296, which is one past the largest 32-bit value.
    for (const char16_t* bad : {u"", u"clWhitish", u"$GG", u"#FFFFFF", u"4294967296"})
        EXPECT_EQ(vclColorFromText(bad), std::nullopt) << QString::fromUtf16(bad).toStdString();
}

TEST(VclColors, WritesTheNameElseEightHexDigits)
{
    EXPECT_EQ(vclColorToText(0x00FFFFFF), QStringLiteral("clWhite"));
    EXPECT_EQ(vclColorToText(0xFF00000F), QStringLiteral("clBtnFace"));
    EXPECT_EQ(vclColorToText(0xFF000018), QStringLiteral("clInfoBk"));
    EXPECT_EQ(vclColorToText(0x00C0C0C0), QStringLiteral("clSilver"));  // not its alias clLtGray
    EXPECT_EQ(vclColorToText(0x00EEBEEE), QStringLiteral("$00EEBEEE"));
    EXPECT_EQ(vclColorToText(0x00FFEEEE), QStringLiteral("$00FFEEEE"));
    EXPECT_EQ(vclColorToText(0xFF000019), QStringLiteral("$FF000019"));  // index 25 has no name

    // Every system colour and a spread of plain colours read back as written.
    for (VclColor index = 0; index <= 0x20; ++index)
        EXPECT_EQ(vclColorFromText(vclColorToText(kVclSystemColorBase | index)), kVclSystemColorBase | index);
    // The step 0x00010F03 changes all three low bytes at once and crosses the 24-bit range in
    // about 240 stops. Each stop must read back as written.
    for (VclColor c = 0; c <= 0x00FFFFFF; c += 0x00010F03)
        EXPECT_EQ(vclColorFromText(vclColorToText(c)), c);
}

TEST(VclColors, DecimalSettingIsWrittenBackInHexForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    writeFile(path, utf16(QStringLiteral("[Main]\r\nColor=clWhite\r\nListSelectColor=16772846\r\nListOddColor=bad\r\n")));
    IniFile ini(path);
    EXPECT_EQ(ini.readColor(u"Main", u"Color", 0), 0x00FFFFFFu);
    const VclColor selected = ini.readColor(u"Main", u"ListSelectColor", 0);
    EXPECT_EQ(selected, 16772846u);
    // Text that is not a colour falls back to the default passed in, not to 0.
    EXPECT_EQ(ini.readColor(u"Main", u"ListOddColor", 0xFF000005), 0xFF000005u);
    ini.writeColor(u"Main", u"ListSelectColor", selected);
    ini.writeColor(u"Main", u"ListEvenColor", 0xFF000005);
    ASSERT_TRUE(ini.save().ok);
    const IniFile reread(path);
    // Read back as raw strings, the values show their written form: hex for a plain colour, and
    // the name for a system colour that has one.
    EXPECT_EQ(reread.readString(u"Main", u"ListSelectColor"), QStringLiteral("$00FFEEEE"));
    EXPECT_EQ(reread.readString(u"Main", u"ListEvenColor"), QStringLiteral("clWindow"));
    EXPECT_EQ(reread.readColor(u"Main", u"ListSelectColor", 0), selected);
}
