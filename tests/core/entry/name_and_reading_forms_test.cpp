// Names and readings from the keyboard and from the lookups end up as one
// text, so that the tree, the lists and the statistics put them together.

#include "collection/record_line.h"
#include "entry/name_and_reading_forms.h"
#include "entry/volume_line.h"
#include "plugins/plugin_record.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace quillery;

TEST(NameAndReadingForms, ReadingsTable)
{
    const struct {
        const char16_t* reading;
        const char16_t* written;
        const char16_t* expected;
    } cases[] = {
        {u"コッキョウ ノ ミナミ", u"国境の南", u"ｺｯｷｮｳﾉﾐﾅﾐ"},       // a lookup's word divisions
        {u"ｺｺﾛ", u"こころ", u"ｺｺﾛ"},                               // typed: already the form
        {u"こころ", u"", u"ｺｺﾛ"},                                   // hiragana pasted into the field
        {u"ヤマダ　レイコ", u"山田玲子", u"ﾔﾏﾀﾞﾚｲｺ"},                 // full-width blank
        {u"  ｺｺﾛ  ", u"", u"ｺｺﾛ"},
        {u"ニホン ゴ", u"日本 語", u"ﾆﾎﾝ ｺﾞ"},                      // the title's own blank
        {u"ワン  ピース", u"ONE PIECE", u"ﾜﾝ ﾋﾟｰｽ"},                 // as many words as the title
        {u"ONE PIECE", u"ONE PIECE", u"ONE PIECE"},
        {u"ＯＮＥ　ＰＩＥＣＥ", u"", u"ONE PIECE"},                 // Latin words keep their blank
        {u"サン ガツ ノ ライオン", u"3月のライオン", u"ｻﾝｶﾞﾂﾉﾗｲｵﾝ"},
        {u"ショク ノ リスクガク : ハンラン", u"食のリスク学", u"ｼｮｸﾉﾘｽｸｶﾞｸ : ﾊﾝﾗﾝ"},
        {u"ヴァイオリン", u"", u"ｳﾞｧｲｵﾘﾝ"},
        {u"", u"題名", u""},
    };
    for (const auto& c : cases) {
        const QString reading = QString::fromUtf16(c.reading);
        SCOPED_TRACE(reading.toStdString());
        EXPECT_EQ(kanaFieldForm(reading, QString::fromUtf16(c.written)), QString::fromUtf16(c.expected));
    }
}

TEST(NameAndReadingForms, AuthorNamesTable)
{
    const struct {
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        {u"山田　玲子", u"山田玲子"},
        {u"山田 玲子", u"山田玲子"},
        {u"山田玲子", u"山田玲子"},
        {u" さくら  ももこ ", u"さくらももこ"},
        {u"Robert C.  Martin", u"Robert C. Martin"},
        {u"Robert　C.　Martin", u"Robert C. Martin"},
        {u"ジョン スミス", u"ジョン スミス"},  // katakana names keep their division
        {u"", u""},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(authorNameForm(name), QString::fromUtf16(c.expected));
    }
}

// The same book typed and fetched gives the same stored names and readings.
TEST(NameAndReadingForms, TypedAndFetchedVolumesAgree)
{
    VolumeFields typed{};
    typed[Item::Title] = QStringLiteral("国境の南");
    typed[Item::TitleKana] = QStringLiteral("ｺｯｷｮｳﾉﾐﾅﾐ");
    typed[Item::Author1] = QStringLiteral("山田玲子");
    typed[Item::Author1Kana] = QStringLiteral("ﾔﾏﾀﾞﾚｲｺ");
    typed[Item::Volume] = QStringLiteral("1");
    test::RecordingMessages messages;
    const QString typedLine = prepareVolumeForSave(typed, QStringLiteral("ONLY ONE"), messages);

    VolumeFields fetched{};
    fetched[Item::Title] = QStringLiteral("国境の南");
    fetched[Item::TitleKana] = QStringLiteral("コッキョウ ノ ミナミ");
    fetched[Item::Author1] = QStringLiteral("山田　玲子");
    fetched[Item::Author1Kana] = QStringLiteral("ヤマダ レイコ");
    fetched[Item::Volume] = QStringLiteral("1");
    const PluginRecord checked = checkPluginRecord(recordLineFromFields(fetched));
    ASSERT_EQ(checked.kind, PluginRecord::Kind::Record);
    TBase stored;
    ASSERT_TRUE(ParseRecordLine(0, stored, typedLine));
    // Typed with the blank and a full-width reading: the same again.
    VolumeFields spaced = fetched;
    spaced[Item::Author1] = QStringLiteral("山田 玲子");
    TBase spacedStored;
    ASSERT_TRUE(ParseRecordLine(0, spacedStored, prepareVolumeForSave(spaced, QStringLiteral("ONLY ONE"), messages)));
    for (int item : {Item::Title, Item::TitleKana, Item::Author1, Item::Author1Kana}) {
        EXPECT_EQ(checked.record.text(item), stored.text(item)) << item;
        EXPECT_EQ(spacedStored.text(item), stored.text(item)) << item;
    }
    EXPECT_EQ(stored.text(Item::Author1Kana), QStringLiteral("ﾔﾏﾀﾞﾚｲｺ"));
}
