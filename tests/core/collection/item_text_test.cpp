/*
 * Tests for ItemText, which gives an item of one record as text in Display, Grouping or YearMonth
 * form, and for GroupingKeyReader. The tests cover integer and plain fields, item numbers with no
 * text, dates shown whole or shortened, cover paths grouped by folder or site, and kana readings
 * and volumes grouped by their folded forms. The last test checks that, for every item number and
 * record tried, the reader's view matches ItemText in Grouping form.
 */
#include "collection/item_text.h"

#include "collection_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {
// Builds a one-record table from item values. ParseRecordLine gives the record number 0.
RecordTable tableOf(std::initializer_list<std::pair<int, QString>> values)
{
    RecordTable t(1);
    ParseRecordLine(0, t[0], lineWith(values));
    return t;
}
// Always reads record 0, the only record that tableOf builds.
QString text(const RecordTable& t, int item, ItemForm form) { return ItemText(t, item, 0, form); }
}  // namespace

TEST(ItemText, IntegersAndPlainFields)
{
    const RecordTable t = tableOf({{Item::Title, "題"}, {Item::FrontCover, "c"}, {Item::DetailsNote1, "d1"},
                                   {Item::DetailsNote2, "d2"}, {Item::UKNO, "4"}});
    // The record number and the count are integers and are shown as digits. Both are 0 for a
    // record that has just been parsed at position 0.
    EXPECT_EQ(text(t, Item::BRNO, ItemForm::Display), "0");
    EXPECT_EQ(text(t, Item::Count, ItemForm::Display), "0");  // just loaded
    for (ItemForm f : {ItemForm::Display, ItemForm::Grouping, ItemForm::YearMonth})
        EXPECT_EQ(text(t, Item::Title, f), "題");
    // Items 38 to 41 follow item order, not the order the record declares.
    EXPECT_EQ(text(t, 38, ItemForm::Display), "c");
    EXPECT_EQ(text(t, 39, ItemForm::Display), "d1");
    EXPECT_EQ(text(t, 40, ItemForm::Display), "d2");
    EXPECT_EQ(text(t, 41, ItemForm::Display), "4");
    // These item numbers, and -1, give no text in any form checked here.
    for (int item : {28, 32, 35, 46, 50, 53, 56, 59, 62, 65, 69, 70, 71, -1})
        EXPECT_EQ(text(t, item, ItemForm::Display), "") << item;
    // An empty table, or a record index past the end, gives an empty string and is not an error.
    EXPECT_EQ(ItemText(RecordTable{}, Item::Title, 0, ItemForm::Display), "");
    EXPECT_EQ(ItemText(t, Item::Title, 1, ItemForm::Display), "");
}

TEST(ItemText, DatesInTheirThreeForms)
{
    // A date is read from its year item. Display joins year, month and day with slashes, YearMonth
    // drops the day, and Grouping keeps only the year.
    const RecordTable full = tableOf({{Item::FirstY, "2013"}, {Item::FirstM, "05"}, {Item::FirstD, "**"}});
    EXPECT_EQ(text(full, Item::FirstY, ItemForm::Display), "2013/05/**");
    EXPECT_EQ(text(full, Item::FirstY, ItemForm::YearMonth), "2013/05");
    EXPECT_EQ(text(full, Item::FirstY, ItemForm::Grouping), "2013");
    EXPECT_EQ(text(full, Item::FirstM, ItemForm::Display), "05");

    const RecordTable yearOnly = tableOf({{Item::Date4Y, "2020"}});
    // Missing month and day still leave their slashes. YearMonth gives "2020/".
    EXPECT_EQ(text(yearOnly, Item::Date4Y, ItemForm::Display), "2020//");
    EXPECT_EQ(text(yearOnly, Item::Date4Y, ItemForm::YearMonth), "2020/");

    const RecordTable empty = tableOf({});
    EXPECT_EQ(text(empty, Item::LendY, ItemForm::Display), "");
    EXPECT_EQ(text(empty, Item::LendY, ItemForm::YearMonth), "");
}

struct CoverCase {
    const char16_t* stored;
    const char16_t* key;
};

TEST(ItemText, CoverGroupsByFolderOrSite)
{
    // Grouping a cover gives the folder of a local path. For a URL it gives the scheme and host
    // with a trailing slash, and a URL with no path gives just the scheme part. A bare file name
    // gives an empty key.
    const CoverCase cases[] = {
        {u"C:\\Books\\Covers\\a.jpg", u"C:\\Books\\Covers"},
        {u"/home/me/covers/a.jpg", u"/home/me/covers"},
        {u"a.jpg", u""},
        {u"https://example.com/img/a.jpg", u"https://example.com/"},
        {u"http://example.com", u"http://"},
    };
    for (const auto& c : cases) {
        const RecordTable t = tableOf({{Item::FrontCover, QString::fromUtf16(c.stored)}});
        EXPECT_EQ(text(t, Item::FrontCover, ItemForm::Grouping), QString::fromUtf16(c.key));
        EXPECT_EQ(text(t, Item::FrontCover, ItemForm::Display), QString::fromUtf16(c.stored));
        EXPECT_EQ(text(t, Item::FrontCover, ItemForm::YearMonth), "");
    }
    EXPECT_EQ(text(tableOf({}), Item::FrontCover, ItemForm::Grouping), "");
}

TEST(ItemText, KanaReadingsAndVolumesGroupByTheirFolds)
{
    // Grouping folds the readings: the first kana maps to its row, full-width Latin letters
    // upper-case to one full-width letter, and a small kana stays as it is. A volume turns
    // full-width digits into ASCII and kana into half-width.
    const RecordTable t = tableOf({{Item::TitleKana, "ヴァイオリン"}, {Item::Author1Kana, "ａｂｃ"},
                                   {Item::Author2Kana, "ッテ"}, {Item::Volume, "第１２巻ガ"}});
    EXPECT_EQ(text(t, Item::TitleKana, ItemForm::Grouping), "あ行");
    EXPECT_EQ(text(t, Item::Author1Kana, ItemForm::Grouping), "Ａ");
    EXPECT_EQ(text(t, Item::Author2Kana, ItemForm::Grouping), "ッ");
    EXPECT_EQ(text(t, Item::TitleKana, ItemForm::Display), "ヴァイオリン");
    EXPECT_EQ(text(t, Item::Volume, ItemForm::Grouping), "第12巻ｶﾞ");
    EXPECT_EQ(text(t, Item::Volume, ItemForm::Display), "第１２巻ガ");
}

// The tree and the statistics read grouping keys as views; every item of
// records that exercise each form gives what ItemText gives.
TEST(ItemText, GroupingKeyReaderGivesTheGroupingForm)
{
    RecordTable t(4);
    ParseRecordLine(0, t[0], lineWith({{Item::Title, "題"}, {Item::TitleKana, "ヴァ"}, {Item::Volume, "１２"},
                                       {Item::FrontCover, "http://example.com/a/b.jpg"}, {Item::FirstY, "2001"},
                                       {Item::FirstM, "05"}, {Item::Author1Kana, "ｱｲ"}}));
    ParseRecordLine(1, t[1], lineWith({{Item::Volume, "3"}, {Item::FrontCover, "C:\\covers\\x.jpg"},
                                       {Item::Author2Kana, "abc"}, {Item::Count, "7"}}));
    ParseRecordLine(2, t[2], lineWith({{Item::Volume, "上"}, {Item::FrontCover, "x.jpg"}}));
    ParseRecordLine(3, t[3], lineWith({{Item::Volume, "ｶﾞ"}, {Item::TitleKana, "\U00020B9F"}}));
    // The loop runs past both ends of the item range, so out-of-range numbers must agree too.
    for (int item = -1; item <= kLastItem + 3; ++item) {
        GroupingKeyReader reader(item);
        for (int r = 0; r < int(t.size()); ++r)
            EXPECT_EQ(reader.of(t[size_t(r)]).text.toString(), ItemText(t, item, r, ItemForm::Grouping))
                << "item " << item << ", record " << r;
    }
}
