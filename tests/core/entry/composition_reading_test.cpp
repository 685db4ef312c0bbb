// Readings followed through an input method's steps: the kana field after a
// sequence of (commit, composition) steps, as the entry form applies them.

#include "entry/composition_reading.h"
#include "entry/readings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillery;

namespace {

// One input-method event: the text it commits, then the composition left on screen; an empty
// string means no commit, or no composition at all.
struct Step {
    const char* commit;
    const char* preedit;
};

// Replays the steps through one CompositionReading the way the form applies its changes: each
// Change may take back a tail it appended before, then appends new text.
QString kanaFieldAfter(const std::vector<Step>& steps)
{
    CompositionReading reading;
    QString field;
    for (const Step& s : steps) {
        const CompositionReading::Change change =
            reading.step(QString::fromUtf8(s.commit), QString::fromUtf8(s.preedit));
        // A retraction is applied only if the field really ends with it; otherwise the step just
        // appends.
        if (!change.retract.isEmpty() && field.endsWith(change.retract))
            field.chop(change.retract.size());
        field += change.append;
    }
    return field;
}

// Several cases reach the same sentence through different splits of commit and composition, so the
// field must come out the same however the input method divides its commits.
TEST(CompositionReading, TheReadingFollowsWhatWasCommitted)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* field;
    } cases[] = {
        {"whole conversion",
         {{"", "わが"}, {"", "わがはいはねこである"}, {"", "吾輩は猫である"}, {"吾輩は猫である", ""}},
         "ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"},
        {"first segment committed, the rest in the same step",
         {{"", "わがはいはねこである"}, {"", "吾輩は猫である"}, {"吾輩は", "猫である"}, {"猫である", ""}},
         "ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"},
        {"first segment committed, the rest shown in the next step",
         {{"", "わがはいはねこである"}, {"", "吾輩は猫である"}, {"吾輩は", ""}, {"", "猫である"}, {"猫である", ""}},
         "ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"},
        {"the rest still unconverted kana",
         {{"", "とうきょうにいく"}, {"", "東京にいく"}, {"東京に", "いく"}, {"いく", ""}},
         "ﾄｳｷｮｳﾆｲｸ"},
        {"the rest unconverted, shown in the next step",
         {{"", "とうきょうにいく"}, {"東京に", ""}, {"", "いく"}, {"いく", ""}},
         "ﾄｳｷｮｳﾆｲｸ"},
        {"a predicted candidate the typed kana do not fit",
         {{"", "わ"}, {"", "わが"}, {"吾輩は猫である", ""}},
         "ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"},
        {"a predicted candidate longer than the typed kana",
         {{"", "とうきょう"}, {"東京都庁", ""}},
         "ﾄｳｷｮｳﾄﾁｮｳ"},
        {"the typed reading beats the dictionary's",
         {{"", "にほん"}, {"", "日本"}, {"日本", ""}},
         "ﾆﾎﾝ"},
        {"a cancelled composition leaves nothing behind",
         {{"", "やまだ"}, {"", ""}, {"本", ""}},
         "ﾎﾝ"},
        {"a new composition after a commit is not its rest",
         {{"", "ねこ"}, {"猫", ""}, {"", ""}, {"", "こ"}, {"", "ここ"}, {"", "個々"}, {"個々", ""}},
         "ﾈｺｺｺ"},
        {"parts whose share cannot be told are read once",
         {{"", "えっくすわいぜっとだぶりゅー"}, {"", "ＸＹＺＷ"}, {"ＸＹ", "ＺＷ"}, {"ＺＷ", ""}},
         "ｴｯｸｽﾜｲｾﾞｯﾄﾀﾞﾌﾞﾘｭｰ"},
        {"parts whose share cannot be told, the rest shown again",
         {{"", "えっくすわいぜっとだぶりゅー"}, {"", "ＸＹＺＷ"}, {"ＸＹ", "ＺＷ"}, {"", "ＺＷ"}, {"ＺＷ", ""}},
         "ｴｯｸｽﾜｲｾﾞｯﾄﾀﾞﾌﾞﾘｭｰ"},
        {"a rest converted to katakana",
         {{"", "さんがつのらいおん"}, {"", "三月のライオン"}, {"三月の", ""}, {"", "ライオン"}, {"ライオン", ""}},
         "ｻﾝｶﾞﾂﾉﾗｲｵﾝ"},
        {"kana committed as typed",
         {{"", "がっこう"}, {"がっこう", ""}},
         "ｶﾞｯｺｳ"},
    };
    for (const auto& c : cases) {
        // Names the failing case, since the loop checks them all in one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kanaFieldAfter(c.steps), QString::fromUtf8(c.field));
    }
}

// The expected text is built from dictionaryReading, so this test does not fix what the digit
// reads as.
TEST(CompositionReading, ANewCompositionAfterACommitIsReadOnItsOwn)
{
    // A full-width digit is no rest of the conversion before it: it is read
    // (by the dictionary), and what came before keeps its reading.
    EXPECT_EQ(kanaFieldAfter({{"", "ねこ"}, {"猫", ""}, {"", "３"}, {"３", ""}}),
              QStringLiteral("ﾈｺ") + dictionaryReading(u"３"));
}

// A reading fits only when every part of the text gets some of it: ﾉﾋﾞ leaves 太 with nothing,
// while ﾉﾋﾞﾀ covers it.
TEST(CompositionReading, ReadingFitsItsText)
{
    EXPECT_TRUE(readingFits(u"吾輩は猫である", u"ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"));
    EXPECT_TRUE(readingFits(u"本", u"ﾎﾝ"));
    EXPECT_FALSE(readingFits(u"吾輩は猫である", u"ﾜｶﾞ"));  // は and である have nothing to stand on
    EXPECT_FALSE(readingFits(u"我が家", u"ﾜｶﾞ"));          // 家 reads as nothing
    EXPECT_FALSE(readingFits(u"のび太", u"ﾉﾋﾞ"));
    EXPECT_TRUE(readingFits(u"のび太", u"ﾉﾋﾞﾀ"));
}

}  // namespace
