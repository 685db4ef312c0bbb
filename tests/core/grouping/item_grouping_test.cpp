/*
 * Checks two text helpers against tables of cases: kanaRowKey, which derives a group key from a
 * string's first character, and halfWidthFold, which turns full-width digits, Latin letters,
 * punctuation and katakana into their half-width forms. Each case pairs an input with the exact
 * string expected back, and a failing case prints its input. The tests share no state.
 */
#include "collection/item_grouping.h"

#include <QList>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

// One table row: the string passed in and the exact string the function must return.
struct TextCase {
    QString input;
    QString expected;
};

}  // namespace

TEST(KanaRowKey, FirstCharacterGivesTheGroup)
{
    // Kana of either script or width, voiced or small, fall into the row of their base sound, so
    // ｶﾞ and ヴ join か行 and あ行. Characters outside the rows keep themselves as key. Only the first
    // character counts, so ーー gives one ー. Latin letters of any width or case give the full-width
    // capital.
    const QList<TextCase> cases = {
        {"", ""},
        {"あいうえお", "あ行"},
        {"ヴァイオリン", "あ行"},
        {"ｧ", "あ行"},
        {"ガンダム", "か行"},
        {"ｶﾞﾝﾀﾞﾑ", "か行"},
        {"ぞう", "さ行"},
        {"ヂ", "た行"},
        {"ﾉ", "な行"},
        {"ぽ", "は行"},
        {"パン", "は行"},
        {"ﾑ", "ま行"},
        {"ょ", "や行"},
        {"ﾛ", "ら行"},
        {"ヲ", "わ行"},
        {"ﾝ", "わ行"},
        // In no row: their own keys.
        {"ッ", "ッ"},
        {"っ", "っ"},
        {"ｯ", "ｯ"},
        {"ーー", "ー"},
        {"ｰ", "ｰ"},
        {"ヵ", "ヵ"},
        {"ヶ", "ヶ"},
        {"ヮ", "ヮ"},
        {"ゎ", "ゎ"},
        {"ヰ", "ヰ"},
        {"ゑ", "ゑ"},
        {"ゔ", "ゔ"},
        // Latin letters in every width and case.
        {"abc", "Ａ"},
        {"Abc", "Ａ"},
        {"ａｂｃ", "Ａ"},
        {"Ａ", "Ａ"},
        {"zebra", "Ｚ"},
        {"ｚ", "Ｚ"},
        // Everything else groups under itself.
        {"１２", "１"},
        {"1984", "1"},
        {"漢字", "漢"},
        {"@", "@"},
        {"\U00020BB7野家", "\U00020BB7"},  // surrogate pair counts as one
        {QString(QChar(0xD842)), QString(QChar(0xD842))},  // lone high surrogate
    };
    // The input is appended to the failure message, so a failing row names itself.
    for (const TextCase& c : cases)
        EXPECT_EQ(kanaRowKey(c.input), c.expected) << c.input.toStdString();
}

TEST(HalfWidthFold, FoldsLikeJapaneseWindows)
{
    // Voiced and semi-voiced katakana become two half-width characters, base then mark, so ガ gives
    // ｶﾞ and ヷ gives ﾜﾞ. The ideographic space becomes an ASCII space. Kana with no half-width
    // form, hiragana and kanji pass through unchanged, and text that is already half-width stays
    // as it is.
    const QList<TextCase> cases = {
        {"", ""},
        {"１２", "12"},
        {"第１０巻", "第10巻"},
        {"ＡＢＣｘｙｚ！～＼", "ABCxyz!~\\"},
        {"上\u3000下", "上 下"},
        {"ガ", "ｶﾞ"},
        {"パ", "ﾊﾟ"},
        {"ヴ", "ｳﾞ"},
        {"ヷヺ", "ﾜﾞｦﾞ"},
        {"ー", "ｰ"},
        {"アイウエオ", "ｱｲｳｴｵ"},
        {"ァッャヲン", "ｧｯｬｦﾝ"},
        {"「ガンダム」、。・", "｢ｶﾞﾝﾀﾞﾑ｣､｡･"},
        {"゛゜", "ﾞﾟ"},
        // No half-width forms: unchanged.
        {"ヮヰヱヵヶヸヹヽ", "ヮヰヱヵヶヸヹヽ"},
        {"ひらがな漢字", "ひらがな漢字"},
        {"ｶﾞ 12 abc", "ｶﾞ 12 abc"},
        {"￥￣", "￥￣"},
        {"\U00020BB7", "\U00020BB7"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(halfWidthFold(c.input), c.expected) << c.input.toStdString();
}

// Each ガ grows into two characters, so 300 input characters become 400; this checks that the whole
// string is folded, not just a leading part.
TEST(HalfWidthFold, FoldsLongTextWhole)
{
    QString input, expected;
    for (int i = 0; i < 100; ++i) {
        input += QStringLiteral("１ガあ");
        expected += QStringLiteral("1ｶﾞあ");
    }
    // Guards the input length, so the expected string's size really follows from 100 copies of
    // three characters.
    ASSERT_EQ(input.size(), 300);
    EXPECT_EQ(halfWidthFold(input), expected);
}
