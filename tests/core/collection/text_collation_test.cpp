#include "collection/text_collation.h"

#include <QString>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

struct Case {
    const char16_t* a;
    const char16_t* b;
    int order;  // -1: a first, 0: equal, 1: b first
};

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TEST(TextCollation, IgnoresLetterCaseOnlyAndKeysAgreeWithTheComparison)
{
    const Case cases[] = {
        // Letter case, ASCII and full-width, is ignored.
        {u"abc", u"ABC", 0},
        {u"Abc", u"aBC", 0},
        {u"ａｂｃ", u"ＡＢＣ", 0},
        {u"Ωmega", u"ωMEGA", 0},
        // Width stays apart: the full-width and half-width forms differ...
        {u"ABC", u"ＡＢＣ", -1},
        {u"ミステリ", u"ﾐｽﾃﾘ", -1},
        {u"１２", u"12", 1},
        // ...and so do hiragana and katakana.
        {u"みすてり", u"ミステリ", -1},
        {u"みすてり", u"ﾐｽﾃﾘ", -1},
        // Differences of the letters themselves come first.
        {u"ＡＢＣ", u"abd", -1},
        {u"ﾐｽﾃﾘ", u"ミステリー", -1},
        {u"あ", u"い", -1},
        {u"か", u"が", -1},
        {u"ア", u"い", -1},
        {u"", u"a", -1},
        {u"b", u"", 1},
        {u"", u"", 0},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
        EXPECT_EQ(sign(compareCollated(a, b)), c.order);
        EXPECT_EQ(sign(compareCollated(b, a)), -c.order);
        const QByteArray ka = collationKey(a), kb = collationKey(b);
        EXPECT_EQ(sign(ka.compare(kb)), c.order);
    }
}
