/*
 * Converts colours between settings text and VclColor values. Reading trims the text, then tries a
 * colour name, then parseIniInteger, then an unsigned decimal of up to 32 bits. Writing uses the
 * first name in the table with a matching value, else "$" followed by eight upper-case hexadecimal
 * digits, which parseIniInteger reads back.
 */
#include "settings/vcl_colors.h"

#include "settings/integer_text.h"

namespace quillery {
namespace {

struct NamedColor {
    const char16_t* name;
    VclColor value;
};

// System colours are the base ORed with an index; for example, clWindow is kVclSystemColorBase |
// 5. Index 25 has no name in the table, so that value is written in hexadecimal.
constexpr VclColor sys(VclColor index) { return kVclSystemColorBase | index; }

// The toolkit's documented colour names. When two names share a value the
// first one is written; the later ones are still read.
constexpr NamedColor kNamedColors[] = {
    {u"clBlack", 0x000000},
    {u"clMaroon", 0x000080},
    {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},
    {u"clNavy", 0x800000},
    {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},
    {u"clGray", 0x808080},
    {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},
    {u"clLime", 0x00FF00},
    {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},
    {u"clFuchsia", 0xFF00FF},
    {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF},
    {u"clMoneyGreen", 0xC0DCC0},
    {u"clSkyBlue", 0xF0CAA6},
    {u"clCream", 0xF0FBFF},
    {u"clMedGray", 0xA4A0A0},
    {u"clScrollBar", sys(0)},
    {u"clBackground", sys(1)},
    {u"clActiveCaption", sys(2)},
    {u"clInactiveCaption", sys(3)},
    {u"clMenu", sys(4)},
    {u"clWindow", sys(5)},
    {u"clWindowFrame", sys(6)},
    {u"clMenuText", sys(7)},
    {u"clWindowText", sys(8)},
    {u"clCaptionText", sys(9)},
    {u"clActiveBorder", sys(10)},
    {u"clInactiveBorder", sys(11)},
    {u"clAppWorkSpace", sys(12)},
    {u"clHighlight", sys(13)},
    {u"clHighlightText", sys(14)},
    {u"clBtnFace", sys(15)},
    {u"clBtnShadow", sys(16)},
    {u"clGrayText", sys(17)},
    {u"clBtnText", sys(18)},
    {u"clInactiveCaptionText", sys(19)},
    {u"clBtnHighlight", sys(20)},
    {u"cl3DDkShadow", sys(21)},
    {u"cl3DLight", sys(22)},
    {u"clInfoText", sys(23)},
    {u"clInfoBk", sys(24)},
    {u"clHotLight", sys(26)},
    {u"clGradientActiveCaption", sys(27)},
    {u"clGradientInactiveCaption", sys(28)},
    {u"clMenuHighlight", sys(29)},
    {u"clMenuBar", sys(30)},
    {u"clNone", kClNone},
    {u"clDefault", kClDefault},
    // Aliases of clSilver and clGray.
    {u"clLtGray", 0xC0C0C0},
    {u"clDkGray", 0x808080},
};

}  // namespace

std::optional<VclColor> vclColorFromName(QStringView name)
{
    // A linear, case-insensitive scan, so "CLRED" and "clred" both read as clRed.
    for (const NamedColor& c : kNamedColors)
        if (name.compare(QStringView(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    return std::nullopt;
}

std::optional<VclColor> vclColorFromText(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (auto named = vclColorFromName(trimmed))
        return named;
    if (auto number = parseIniInteger(trimmed))
        return VclColor(*number);
    // Decimal texts above the signed range still name a 32-bit colour.
    bool ok = false;
    // This catches decimal values that parseIniInteger refuses as above INT_MAX. For example,
    // "4294967295" gives 0xFFFFFFFF, while "4294967296" fails the bound check and yields nothing.
    const qulonglong big = trimmed.toULongLong(&ok, 10);
    if (ok && big <= 0xFFFFFFFFull)
        return VclColor(big);
    return std::nullopt;
}

QString vclColorToText(VclColor color)
{
    // The first match wins, so 0xC0C0C0 is written as clSilver rather than its alias clLtGray.
    for (const NamedColor& c : kNamedColors)
        if (c.value == color)
            return QString::fromUtf16(c.name);
    // Padded to eight digits. For example, 0x1234 is written as "$00001234".
    return QLatin1Char('$') + QString::number(color, 16).toUpper().rightJustified(8, u'0');
}

}  // namespace quillery
