#include "collection/item_grouping.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quillery {
namespace {

// ---- Kana rows -------------------------------------------------------------

struct KanaRow {
    std::u16string_view key;
    std::u16string_view characters;  // half-width katakana, katakana, hiragana
};

// Exactly these characters and no others: small ッ, ヵ, ヶ, ヮ, ヰ, ヱ, ゔ and
// the long-vowel mark are deliberately missing and group under themselves.
constexpr std::array<KanaRow, 10> kKanaRows = {{
    {u"あ行", u"ｱｲｳｴｵｧｨｩｪｫアイウエオヴァィゥェォあいうえおぁぃぅぇぉ"},
    {u"か行", u"ｶｷｸｹｺカキクケコガギグゲゴかきくけこがぎぐげご"},
    {u"さ行", u"ｻｼｽｾｿサシスセソザジズゼゾさしすせそざじずぜぞ"},
    {u"た行", u"ﾀﾁﾂﾃﾄタチツテトダヂヅデドたちつてとだぢづでど"},
    {u"な行", u"ﾅﾆﾇﾈﾉナニヌネノなにぬねの"},
    {u"は行", u"ﾊﾋﾌﾍﾎハヒフヘホパピプペポバビブベボはひふへほぱぴぷぺぽばびぶべぼ"},
    {u"ま行", u"ﾏﾐﾑﾒﾓマミムメモまみむめも"},
    {u"や行", u"ﾔﾕﾖｬｭｮヤユヨャュョやゆよゃゅょ"},
    {u"ら行", u"ﾗﾘﾙﾚﾛラリルレロらりるれろ"},
    {u"わ行", u"ﾜｦﾝワヲンわをん"},
}};

// Every row character lies in hiragana/katakana or in half-width katakana;
// one byte per code unit of those blocks holds the row number plus one.
constexpr char16_t kKanaFirst = 0x3040, kKanaLast = 0x30FF;
constexpr char16_t kHalfKanaFirst = 0xFF61, kHalfKanaLast = 0xFF9F;
constexpr std::size_t kKanaSpan = kKanaLast - kKanaFirst + 1;
constexpr std::size_t kHalfKanaSpan = kHalfKanaLast - kHalfKanaFirst + 1;

using RowTable = std::array<std::uint8_t, kKanaSpan + kHalfKanaSpan>;

constexpr std::size_t rowTableSlot(char16_t c)
{
    if (c >= kKanaFirst && c <= kKanaLast)
        return c - kKanaFirst;
    if (c >= kHalfKanaFirst && c <= kHalfKanaLast)
        return kKanaSpan + (c - kHalfKanaFirst);
    return RowTable{}.size();
}

constexpr RowTable buildRowTable()
{
    RowTable table{};
    for (std::size_t row = 0; row < kKanaRows.size(); ++row) {
        for (char16_t c : kKanaRows[row].characters) {
            const std::size_t slot = rowTableSlot(c);
            if (slot >= table.size())
                throw "kana row character outside the table";  // fails compilation
            if (table[slot] == 0)  // the first row that lists it wins
                table[slot] = std::uint8_t(row + 1);
        }
    }
    return table;
}

constexpr RowTable kRowOfChar = buildRowTable();

const QString& rowKey(std::size_t row)
{
    static const std::array<QString, kKanaRows.size()> keys = [] {
        std::array<QString, kKanaRows.size()> out;
        for (std::size_t i = 0; i < kKanaRows.size(); ++i)
            out[i] = QString::fromUtf16(kKanaRows[i].key.data(), kKanaRows[i].key.size());
        return out;
    }();
    return keys[row];
}

// "A".."Z" as full-width upper-case letters, made once.
const QString& letterKey(int index)
{
    static const std::array<QString, 26> keys = [] {
        std::array<QString, 26> out;
        for (int i = 0; i < 26; ++i)
            out[i] = QString(QChar(char16_t(u'Ａ' + i)));
        return out;
    }();
    return keys[index];
}

// 0 to 25 for a Latin letter in any of its four forms, else -1.
int latinLetterIndex(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a';
    if (c >= u'Ａ' && c <= u'Ｚ')
        return c - u'Ａ';
    if (c >= u'ａ' && c <= u'ｚ')
        return c - u'ａ';
    return -1;
}

// ---- Half-width fold -------------------------------------------------------

constexpr char16_t kVoicedMark = u'ﾞ';
constexpr char16_t kSemiVoicedMark = u'ﾟ';
constexpr char16_t kFullAsciiFirst = u'！', kFullAsciiLast = u'～';
constexpr char16_t kFullToAscii = kFullAsciiFirst - u'!';

struct HalfWidth {
    char16_t base = 0;  // 0: the character stays as it is
    char16_t mark = 0;  // 0: no sound mark follows
};

constexpr char16_t kCjkFirst = 0x3000, kCjkLast = 0x30FF;
using FoldTable = std::array<HalfWidth, kCjkLast - kCjkFirst + 1>;

struct FoldPairs {
    std::u16string_view full;
    std::u16string_view half;
    char16_t mark;
};

// Full-width forms of the CJK block and their half-width counterparts, in
// the same order. Katakana without a half-width form (ヮ ヰ ヱ ヵ ヶ and the
// voiced ヸ ヹ) are not listed and stay full-width.
constexpr std::array<FoldPairs, 4> kCjkFoldPairs = {{
    {u"\u3000。「」、・゛゜", u" ｡｢｣､･ﾞﾟ", 0},
    {u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン",
     u"ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ", 0},
    {u"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴヷヺ", u"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳﾜｦ", kVoicedMark},
    {u"パピプペポ", u"ﾊﾋﾌﾍﾎ", kSemiVoicedMark},
}};

constexpr FoldTable buildFoldTable()
{
    FoldTable table{};
    for (const FoldPairs& pairs : kCjkFoldPairs) {
        if (pairs.full.size() != pairs.half.size())
            throw "fold pairs of unequal length";  // fails compilation
        for (std::size_t i = 0; i < pairs.full.size(); ++i) {
            const char16_t full = pairs.full[i];
            if (full < kCjkFirst || full > kCjkLast)
                throw "fold character outside the table";
            table[full - kCjkFirst] = {pairs.half[i], pairs.mark};
        }
    }
    return table;
}

constexpr FoldTable kCjkFold = buildFoldTable();

HalfWidth halfWidthOf(char16_t c)
{
    if (c >= kFullAsciiFirst && c <= kFullAsciiLast)
        return {char16_t(c - kFullToAscii), 0};
    if (c >= kCjkFirst && c <= kCjkLast)
        return kCjkFold[c - kCjkFirst];
    return {};
}

}  // namespace

QString kanaRowKey(QStringView reading)
{
    if (reading.isEmpty())
        return {};
    const char16_t first = reading.front().unicode();
    const std::size_t slot = rowTableSlot(first);
    if (slot < kRowOfChar.size() && kRowOfChar[slot] != 0)
        return rowKey(kRowOfChar[slot] - 1);
    if (const int letter = latinLetterIndex(first); letter >= 0)
        return letterKey(letter);
    const bool surrogatePair =
        reading.size() >= 2 && QChar::isHighSurrogate(first) && QChar::isLowSurrogate(reading[1].unicode());
    return reading.first(surrogatePair ? 2 : 1).toString();
}

QString halfWidthFold(QStringView text)
{
    qsizetype foldedLength = 0;
    bool changed = false;
    for (QChar c : text) {
        const HalfWidth h = halfWidthOf(c.unicode());
        foldedLength += h.mark ? 2 : 1;
        changed = changed || h.base;
    }
    if (!changed)
        return text.toString();

    QString out(foldedLength, Qt::Uninitialized);
    QChar* dst = out.data();
    for (QChar c : text) {
        const HalfWidth h = halfWidthOf(c.unicode());
        *dst++ = h.base ? QChar(h.base) : c;
        if (h.mark)
            *dst++ = QChar(h.mark);
    }
    return out;
}

}  // namespace quillery
