/*
 * Tests the detailed search, the code search and the search form helpers against small tables
 * built with tableOf. Each run first builds a SearchIndex over the table and then searches through
 * it. The results are record indexes, in table order for criteria and in line order for codes,
 * together with a money sum. Empty MoneySettings count only bought volumes, which the sum test
 * shows. The form helpers are checked for the captions, choice lists and presets they derive from
 * the item names and the collection.
 */
#include "core/browse/browse_test_support.h"
#include "search/detailed_search.h"
#include "search/search_form.h"
#include "search/search_text.h"

#include <gtest/gtest.h>

// The cases name only the criteria they fill.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace quillery {
namespace {

using test::tableOf;

// Four volumes that tell the rules apart: ASCII and full-width titles, an
// author with and without a blank, whole and partial scheduled dates, a code
// with hyphens and a volume without a code.
RecordTable fixture()
{
    // The expected index lists below refer to these four records by their position, 0 to 3.
    return tableOf({
        {{Item::ISBN, "9784000000001"}, {Item::Title, "ABC物語"}, {Item::SubTitle, "DEF"},
         {Item::Author1, "山田 太郎"}, {Item::Kind, "小説"}, {Item::Size, "文庫"}, {Item::Purachase, "購入"},
         {Item::Price, "1000"}, {Item::Tax1, "税込"}, {Item::ScheduleY, "2010"}, {Item::ScheduleM, "04"},
         {Item::ScheduleD, "01"}, {Item::Memo, "猫と犬"}},
        {{Item::ISBN, "4-00-000000-1"}, {Item::Title, "別の本"}, {Item::TitleKana, "べつのほんabc"},
         {Item::Author2, "山田太郎"}, {Item::Kind, "漫画"}, {Item::Size, "文庫"}, {Item::Purachase, "未購入"},
         {Item::Price, "500"}, {Item::Tax1, "税込"}, {Item::ScheduleY, "2012"}, {Item::ScheduleM, "02"},
         {Item::ScheduleD, "29"}},
        {{Item::ISBN, "9784000000003"}, {Item::Title, "ａｂｃ"}, {Item::Author1Kana, "ヤマダ　タロウ"},
         {Item::Kind, "小説"}, {Item::Size, "新書"}, {Item::Purachase, "購入"}, {Item::Price, "2000"},
         {Item::Tax1, "税込"}, {Item::ScheduleY, "2010"}, {Item::ScheduleM, "**"}, {Item::ScheduleD, "**"}},
        {{Item::Title, "無題"}, {Item::OtherAuthor, "佐藤 花子\r\n鈴木"}, {Item::Kind, "小説"},
         {Item::Size, "文庫"}, {Item::Read, "既読"}},
    });
}

// Builds a date criterion on the scheduled-date item. The start fields come first, and the end
// fields default to empty, which means no end bound.
DateCriterion scheduled(QString sy, QString sm, QString sd, QString ey = {}, QString em = {}, QString ed = {})
{
    return {Item::ScheduleY, sy, sm, sd, ey, em, ed};
}

struct Case {
    const char* name;
    DetailedCriteria criteria;
    std::vector<int> found;
};

// Takes the criteria by value, so each case gets its own OR copy.
DetailedCriteria orMode(DetailedCriteria c)
{
    c.orMode = true;
    return c;
}

TEST(DetailedSearch, FindsByTheRulesOfEachCriterion)
{
    const RecordTable table = fixture();
    const SearchIndex index(table);
    // With the other authors included, the typed blank must match the stored one. The joined form
    // finds nothing, unlike the first author, whose blanks are ignored.
    DetailedCriteria otherAuthor{.author = "佐藤 花子", .otherAuthors = true};
    DetailedCriteria otherAuthorJoined{.author = "佐藤花子", .otherAuthors = true};
    // Worked date cases: for the range 2010-04-01 to 2012-02-29, record 2's 2010-**-** compares as
    // 2010-01-01 and falls before the start. Record 0 (2010-04-01) and record 1 (2012-02-29) lie
    // inside the range. With the impossible start 2012-02-30 only the end 2010-12-31 applies,
    // which keeps records 0 and 2 and drops record 1's 2012.
    const Case cases[] = {
        {"nothing filled, AND: every volume", {}, {0, 1, 2, 3}},
        {"nothing filled, OR: nothing", orMode({}), {}},
        {"title in title or reading, case aside", {.title = "abc"}, {0, 1}},
        {"full-width letters only by full-width", {.title = "ａｂｃ"}, {2}},
        {"author typed without the stored blank", {.author = "山田太郎"}, {0, 1}},
        {"author typed with a blank stored without", {.author = "山田 太郎"}, {0, 1}},
        {"author reading with a full-width blank", {.author = "ヤマダタロウ"}, {2}},
        {"other authors only when asked", {.author = "佐藤 花子"}, {}},
        {"other authors as typed", otherAuthor, {3}},
        {"other authors keep their blanks", otherAuthorJoined, {}},
        {"size and kind, AND", {.kind = "小説", .size = "文庫"}, {0, 3}},
        {"size and kind, OR", orMode({.kind = "小説", .size = "文庫"}), {0, 1, 2, 3}},
        {"a list value must be equal, not contained", {.kind = "小"}, {}},
        {"purchase state", {.purchase = "未購入"}, {1}},
        {"date chosen, no bounds: every volume with the date", {.date = scheduled("", "", "")}, {0, 1, 2}},
        {"start year only matches the year, the end is not used",
         {.date = scheduled("2010", "", "", "2000", "01", "01")}, {0, 2}},
        {"start month alone, typed with one digit", {.date = scheduled("", "4", "")}, {0}},
        {"whole range; a partial date compares as its first day",
         {.date = scheduled("2010", "04", "01", "2012", "02", "29")}, {0, 1}},
        {"an impossible start date is no bound",
         {.date = scheduled("2012", "02", "30", "2010", "12", "31")}, {0, 2}},
        {"keyword across the boundary of two fields", {.keywords = "物語DEF"}, {0}},
        {"keywords, case aside, not full-width", {.keywords = "abc"}, {0, 1}},
        {"two keywords, AND: both must occur", {.keywords = "猫 物語"}, {0}},
        {"two keywords, one missing", {.keywords = "猫　べつ"}, {}},
        {"a doubled blank is one separator", {.keywords = "猫  物語 "}, {0}},
        {"OR: any criterion", orMode({.title = "無題", .keywords = "猫"}), {0, 3}},
        {"OR: the keywords still narrow one another", orMode({.keywords = "猫 べつ"}), {}},
        {"OR: a date range finds by itself",
         orMode({.title = "無題", .date = scheduled("2012", "01", "01", "2012", "12", "31")}), {1, 3}},
    };
    // The criteria are searched with empty money settings; only the found indexes are compared
    // here.
    for (const Case& c : cases)
        EXPECT_EQ(runDetailedSearch(index, c.criteria, {}).records, c.found) << c.name;
}

TEST(DetailedSearch, SumsTheMoneyOfTheVolumesThatCount)
{
    const RecordTable table = fixture();
    const SearchIndex index(table);
    // Records 0 and 2 are bought, at 1000 and 2000. Record 1's 500 is not bought, so it is not
    // counted.
    EXPECT_EQ(runDetailedSearch(index, {}, {}).sum, 3000);  // bought only
    MoneySettings all;
    all.countAll = true;
    // With countAll, the 文庫 volumes 0, 1 and 3 add up to 1000 + 500 + 0.
    EXPECT_EQ(runDetailedSearch(index, {.size = "文庫"}, all).sum, 1500);
}

// Matching compares full capitals, so a letter may grow into two. For example, Straße and Strasse
// both become STRASSE.
TEST(DetailedSearch, UpperCasesLettersWhoseCapitalIsLonger)
{
    // "ß" is "SS" in capitals, "ﬁ" is "FI"; a letter outside the Basic
    // Multilingual Plane has a capital there too (Deseret).
    const RecordTable table = tableOf({
        {{Item::Title, "Straße"}, {Item::Memo, "ﬁsh"}},
        {{Item::Title, "Strasse"}, {Item::Author1, "Ma ß"}},
        {{Item::Title, "\U0001042C\U00010428"}, {Item::Memo, "\U0001042C"}},
    });
    const SearchIndex index(table);
    // The keyword eFISH matches across fields: the title's last e followed by the memo's ﬁsh gives
    // EFISH. Likewise the Deseret keywords in capitals match the end of the title joined to the
    // memo.
    const Case cases[] = {
        {"ß found by ss", {.title = "strass"}, {0, 1}},
        {"ss found by ß", {.title = "straß"}, {0, 1}},
        {"a ligature by its letters, across fields", {.keywords = "eFISH"}, {0}},
        {"blanks left out around a growing letter", {.author = "mass"}, {1}},
        {"letters outside the plane", {.title = "\U00010404\U00010400"}, {2}},
        {"outside the plane as keywords", {.keywords = "\U00010428\U00010404"}, {2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runDetailedSearch(index, c.criteria, {}).records, c.found) << c.name;
}

// Each line lists its own matches, so a code given twice lists its volume twice. Hyphens are
// ignored both in the typed code and in the stored one.
TEST(CodeSearch, ListsTheVolumesOfEachLineInLineOrder)
{
    const RecordTable table = fixture();
    const SearchIndex index(table);
    const std::pair<QStringList, std::vector<int>> cases[] = {
        {{"9784000000001", "978-4-000-00000-1"}, {0, 0}},  // the same code twice
        {{"4000000001"}, {1}},                             // stored with hyphens
        {{"9784000000003", "9784000000001"}, {2, 0}},
        {{""}, {3}},                                       // a blank line: volumes without a code
        {{"0000000000"}, {}},
    };
    for (const auto& [lines, found] : cases)
        EXPECT_EQ(runCodeSearch(index, lines, {}).records, found) << lines.join(u'|').toStdString();
    // The sum follows the listing: volume 0 listed twice counts 1000 twice.
    EXPECT_EQ(runCodeSearch(index, {"9784000000001", "9784000000001"}, {}).sum, 2000);
}

// A book looked up by its ISBN-10 is stored with the ISBN-13 the service
// gives: the search after a bulk registration lists it by the code typed.
TEST(CodeSearch, FindsABookByEitherOfItsTwoCodes)
{
    // Records 0 and 1 hold the ISBN-13 and ISBN-10 of one book, so either code finds both. Record
    // 3's code fails its check digit, so it finds only itself, and its ISBN-13 form finds nothing.
    const RecordTable table = tableOf({{{Item::ISBN, "9784062630863"}},
                                       {{Item::ISBN, "4-06-263086-9"}},
                                       {{Item::ISBN, "0-306-40615-2"}},
                                       {{Item::ISBN, "4062630868"}}});  // fails its check: only itself
    const SearchIndex index(table);
    const std::pair<QStringList, std::vector<int>> cases[] = {
        {{"4062630869"}, {0, 1}},
        {{"978-4-06-263086-3"}, {0, 1}},
        {{"9780306406157"}, {2}},
        {{"4062630868"}, {3}},
        {{"9784062630868"}, {}},
    };
    for (const auto& [lines, found] : cases)
        EXPECT_EQ(runCodeSearch(index, lines, {}).records, found) << lines.join(u'|').toStdString();
}

// A trailing line break adds no empty line, but a line break alone gives one empty line. Empty
// text gives no lines.
TEST(SearchText, SplitsMemoLinesAsTheyAreShown)
{
    EXPECT_EQ(memoLines(u"a\nb\n"), QStringList({"a", "b"}));
    EXPECT_EQ(memoLines(u"a\r\n\r\nb"), QStringList({"a", "", "b"}));
    EXPECT_EQ(memoLines(u""), QStringList());
    EXPECT_EQ(memoLines(u"\n"), QStringList({""}));
}

// The date captions follow the default item names, in order. The summary writes the sum with a
// thousands separator, and the last argument adds the leading blank.
TEST(SearchForm, OffersItemsAndTextsFromTheItemNames)
{
    ItemNames names;
    QStringList dates;
    for (const DateSearchItem& d : dateSearchItems(names))
        dates << d.caption;
    EXPECT_EQ(dates, QStringList({"発売日が過ぎた本", "初版発行日", "○版発行", "発売予定日", "貸出日", "読書開始日",
                                  "読書終了日", "備考1", "備考2", "備考3", "備考4"}));
    const SearchCaptions captions = searchCaptions(names);
    EXPECT_EQ(captions.author, "作者");
    EXPECT_EQ(captions.otherAuthors, "その他の作者も含む");
    EXPECT_EQ(searchSummary(3, 3000, names, true), " 【検索結果】　3冊　3,000円");
    EXPECT_EQ(searchSummary(0, 0, names, false), "【検索結果】　0冊　0円");
}

// Collection values are added only when no entry matches them regardless of case. The entry's own
// spelling is kept: with Abc, neither abc nor ABC is added, but xyz is. An item with no values and
// no start entries gives an empty list.
TEST(SearchForm, ChoiceListsAddNewValuesOnceAndSort)
{
    const RecordTable table = tableOf({{{Item::Purachase, "購入"}}, {{Item::Purachase, "予約"}},
                                       {{Item::Kind, "abc"}}, {{Item::Kind, "ABC"}}, {{Item::Kind, "xyz"}}});
    EXPECT_EQ(withCollectionValues(choiceStartEntries(Item::Purachase), table, Item::Purachase).size(), 3);
    EXPECT_EQ(withCollectionValues({"Abc"}, table, Item::Kind), QStringList({"Abc", "xyz"}));
    EXPECT_EQ(withCollectionValues({}, table, Item::Read), QStringList());
}

// The preset searches unbought books by scheduled date, from the same day ten years before the
// given day up to the given day itself.
TEST(SearchForm, ReleasedBooksPresetLooksTenYearsBack)
{
    const ReleasedBooksPreset preset = releasedBooksPreset(QDate(2026, 3, 5));
    EXPECT_EQ(preset.purchase, "未購入");
    EXPECT_EQ(preset.dateItem, Item::ScheduleY);
    EXPECT_EQ(preset.start, (TYMD{"2016", "03", "05"}));
    EXPECT_EQ(preset.end, (TYMD{"2026", "03", "05"}));
}

}  // namespace
}  // namespace quillery
