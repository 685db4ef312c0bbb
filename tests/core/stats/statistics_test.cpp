/*
 * Tests the statistics code from grouping to output. groupVolumes turns a RecordTable into
 * StatisticsGroup rows of volume counts and sums. clickStatisticsSort and sortStatisticsGroups put
 * those rows in order. The table and file helpers write captions, cells and CSV text. The settings
 * helpers keep window geometry, per-item sorts and offered items in an IniFile, and the chart
 * helpers order time-like groups and choose a whole-number axis. The local helpers flatten groups
 * into string lists, so each expectation is a single list comparison.
 */
#include "stats/statistics_chart_order.h"
#include "stats/statistics_file.h"
#include "stats/statistics_grouping.h"
#include "stats/chart_scale.h"
#include "stats/statistics_items.h"
#include "stats/statistics_settings.h"
#include "stats/statistics_table.h"

#include "core/browse/browse_test_support.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QSet>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// "value:volumes" per group, in group order.
QStringList summary(const std::vector<StatisticsGroup>& groups)
{
    QStringList out;
    for (const StatisticsGroup& g : groups)
        out << g.value + u':' + QString::number(g.volumes);
    return out;
}

// Only the group values in order, for the sort tests, where counts and sums do not matter.
QStringList values(const std::vector<StatisticsGroup>& groups)
{
    QStringList out;
    for (const StatisticsGroup& g : groups)
        out << g.value;
    return out;
}

// Builds the options for one grouping case: `authors` sets authorsTogether and `space` sets
// skipEmpty. Every other option keeps its default.
StatisticsOptions with(bool authors, bool space = false)
{
    StatisticsOptions o;
    o.authorsTogether = authors;
    o.skipEmpty = space;
    return o;
}

}  // namespace

TEST(StatisticsGrouping, GroupRulesTable)
{
    // Four volumes, each chosen to show a rule. Rows 1 and 3 have no author 2. Row 2 has the same
    // author in both slots. Row 1 has no date. The kana cover two rows of the syllabary, アオ and イ
    // in あ行, かき and ガ in か行.
    const RecordTable t = tableOf({
        {{Item::Author1, "A"}, {Item::Author2, "B"}, {Item::TitleKana, "アオ"}, {Item::FirstY, "2001"}, {Item::FirstM, "4"}},
        {{Item::Author1, "A"}, {Item::TitleKana, "かき"}},
        {{Item::Author1, "a"}, {Item::Author2, "a"}, {Item::TitleKana, "イ"}, {Item::FirstY, "2001"}, {Item::FirstM, "12"}},
        {{Item::Author1, "B"}, {Item::TitleKana, "ガ"}, {Item::FirstY, "1999"}, {Item::FirstM, "4"}},
    });
    struct Case {
        const char* what;
        int item;
        StatisticsOptions options;
        QStringList expected;
    };
    // With authors together, a volume counts once under each author slot. A gets rows 0 and 1. B
    // gets rows 0 and 3. The empty group gets the missing author 2 of rows 1 and 3. a counts row 2
    // twice. Groups appear in the order they are first met, row by row.
    const Case cases[] = {
        {"exact values, letter case counts, first appearance", Item::Author1, with(false), {"A:2", "a:1", "B:1"}},
        {"partner author: A and B each, missing author in the empty group, equal authors twice", Item::Author1,
         with(true), {"A:2", "B:2", ":2", "a:2"}},
        {"the same from author 2's side", Item::Author2, with(true), {"B:2", "A:2", ":2", "a:2"}},
        {"empty group left out", Item::Author1, with(true, true), {"A:2", "B:2", "a:2"}},
        {"authors apart: author 2 only", Item::Author2, with(false), {"B:1", ":2", "a:1"}},
        {"kana rows", Item::TitleKana, with(false), {"あ行:2", "か行:2"}},
        {"years with the empty date", Item::FirstY, with(false), {"2001:2", ":1", "1999:1"}},
        {"year and month", Item::FirstM, with(false), {"2001/4:1", ":1", "2001/12:1", "1999/4:1"}},
        {"empty dates left out", Item::FirstM, with(false, true), {"2001/4:1", "2001/12:1", "1999/4:1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(summary(groupVolumes(t, c.item, c.options)), c.expected) << c.what;
    // An item with no grouping rule yields no groups, and so does an empty table.
    EXPECT_TRUE(groupVolumes(t, Item::Title, {}).empty()) << "not a statistics item";
    EXPECT_TRUE(groupVolumes(RecordTable(), Item::Author1, {}).empty());
}

TEST(StatisticsGrouping, SkipsAndSums)
{
    const RecordTable t = tableOf({
        {{Item::Kind, "K"}, {Item::Page, "100"}, {Item::Price, "1000"}, {Item::Tax1, "税抜5"},
         {Item::PurchasePrice, "500"}, {Item::Tax2, "税込5"}, {Item::Purachase, "購入"}, {Item::Read, "既読"}},
        {{Item::Kind, "K"}, {Item::Page, "約200"}, {Item::Price, "999"}, {Item::Tax1, "5"}, {Item::Purachase, "未購入"}},
        {{Item::Kind, "K"}, {Item::Page, "30"}, {Item::Price, "x"}, {Item::Read, "未読"}},
    });
    StatisticsOptions all;
    // With taxReckon "-", list prices marked without tax are raised by the rate and the fraction
    // is dropped. 1000 with 税抜5 gives 1050. 999 with 5 gives 1048 (999 × 1.05 = 1048.95). The
    // unreadable price x adds nothing, and a 税込 purchase price is taken as it stands.
    all.taxReckon = QStringLiteral("-");
    const auto groups = groupVolumes(t, Item::Kind, all);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].volumes, 3);
    EXPECT_EQ(groups[0].pages, 130) << "a page count that is not a number counts 0";
    EXPECT_EQ(groups[0].listPrice, 1050 + 1048);
    EXPECT_EQ(groups[0].purchasePrice, 500);

    StatisticsOptions skipping = all;
    // With both skips on, only row 0 is kept, since it is marked 購入 and 既読. Rows 1 and 2 each lack
    // one of those marks, so pages drop to 100.
    skipping.skipUnpurchased = true;
    skipping.skipUnread = true;
    const auto kept = groupVolumes(t, Item::Kind, skipping);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].volumes, 1);
    EXPECT_EQ(kept[0].pages, 100);
}

TEST(StatisticsSort, ClicksToggleAndColumnsCompare)
{
    // A sort state is the 1-based column number, negative for descending, so clicking column 2
    // gives 3. Clicking a different column always starts ascending, whatever the sign before.
    EXPECT_EQ(clickStatisticsSort(0, 2), 3);
    EXPECT_EQ(clickStatisticsSort(3, 2), -3) << "second click: descending";
    EXPECT_EQ(clickStatisticsSort(-3, 2), 3) << "third click: ascending again";
    EXPECT_EQ(clickStatisticsSort(-3, 0), 1) << "another column starts ascending";

    // Counts and sums beyond five and eight digits still sort by value.
    std::vector<StatisticsGroup> groups = {
        {"b", 99999, 5, 123456789, 0}, {"A", 100000, 5, 99999999, 0}, {"c", 7, 5, -20, 0}, {"a", 7, 5, 1, 0}};
    // Each call sorts a fresh copy of the same starting order, so ties show that the sort keeps
    // the original order.
    auto sorted = [&](int sort) {
        auto copy = groups;
        sortStatisticsGroups(copy, sort);
        return values(copy);
    };
    // State 2 sorts by volume count: 7, 7, 99999, 100000. The two sevens keep their given order, c
    // before a.
    EXPECT_EQ(sorted(2), QStringList({"c", "a", "b", "A"}));
    EXPECT_EQ(sorted(-2), QStringList({"A", "b", "c", "a"})) << "equal counts keep their order";
    // State 4 sorts by list price, which includes a negative value. -20 sorts first and 123456789
    // last, compared as numbers, not as text.
    EXPECT_EQ(sorted(4), QStringList({"c", "a", "A", "b"}));
    EXPECT_EQ(sorted(-4), QStringList({"b", "A", "a", "c"}));
    EXPECT_EQ(sorted(3), QStringList({"b", "A", "c", "a"})) << "all equal: group order";
    EXPECT_EQ(sorted(0), QStringList({"b", "A", "c", "a"}));
    // A state past the last column leaves the order unchanged, the same as 0.
    EXPECT_EQ(sorted(9), QStringList({"b", "A", "c", "a"}));
    // The group value uses the lists' collation, which ignores letter case.
    const QStringList byValue = sorted(1);
    // Ignoring case, A and a tie and come first in some order, so only the last two positions are
    // fixed.
    EXPECT_EQ(byValue.mid(2), QStringList({"b", "c"}));
    EXPECT_EQ(sorted(-1).first(2), QStringList({"c", "b"}));
}

TEST(StatisticsTable, CaptionsAndCellTexts)
{
    ItemNames names;
    EXPECT_EQ(statisticsColumnCaptions(names), QStringList({"集計項目", "総冊数", "ページ数", "定価", "購入価格"}));
    // Renaming item 2 of MainSub changes the volume-count unit, so the count shows as 12巻 instead
    // of the default 冊 seen in the file test.
    names.setItemDisplayName(u"MainSub", 2, "巻");
    const StatisticsGroup g{"講談社", 12, 34567, 1234567, 0};
    const StatisticsUnits units = StatisticsUnits::from(names);
    // Counts and sums get thousands separators plus their units, so 34567 pages becomes 34,567P. A
    // zero sum still shows its unit.
    const QString cells[] = {"講談社", "12巻", "34,567P", "1,234,567円", "0円"};
    for (int c = 0; c < kStatisticsColumns; ++c)
        EXPECT_EQ(statisticsCellText(g, c, units), cells[c]) << c;

    EXPECT_EQ(statisticsItemCaption(names, Item::FirstY), "初版発行日－年");
    EXPECT_EQ(statisticsItemCaption(names, Item::FirstM), "初版発行日－年月");
    EXPECT_EQ(statisticsItemCaption(names, Item::Publication), "発行所");
    EXPECT_EQ(statisticsItems().size(), 29u);

    // Every choice of the item chooser reads differently: the two 備考1 name
    // their entry page, until one of them is renamed.
    QStringList captions;
    for (int item : statisticsItems())
        captions.append(statisticsItemCaption(names, item));
    // A set drops duplicates, so equal sizes prove that every caption in the chooser is different.
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), captions.size()) << captions.join(u' ').toStdString();
    EXPECT_EQ(statisticsItemCaption(names, Item::BaseNote1), "備考1（タイトル）");
    EXPECT_EQ(statisticsItemCaption(names, Item::DetailsNote1), "備考1（詳細）");
    ItemNames renamed = names;
    // Renaming item 13 of Details makes its caption unique. After that, neither 備考1 entry needs
    // the page name in brackets.
    renamed.setItemDisplayName(u"Details", 13, QStringLiteral("言語"));
    EXPECT_EQ(statisticsItemCaption(renamed, Item::BaseNote1), "備考1");
    EXPECT_EQ(statisticsItemCaption(renamed, Item::DetailsNote1), "言語");
}

TEST(StatisticsFile, HiddenColumnsAndCp932Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("集計.csv");
    const std::vector<StatisticsGroup> groups = {{"講談社", 2, 1200, 3300, 0}, {"a \"b\"", 1, 0, 0, 0}};
    // Only the item, volume-count and purchase-price columns are shown, so pages and list price
    // are missing from both the header and the rows.
    const StatisticsColumnsShown shown{true, true, false, false, true};
    ASSERT_TRUE(saveStatisticsFile(path, groups, shown, ItemNames()));
    // Sums with a thousands separator are quoted, so that each stays one field.
    const QString expected = "集計項目,総冊数,購入価格\r\n"
                             "講談社,2冊,0円\r\n"
                             "\"a \"\"b\"\"\",1冊,0円\r\n";
    EXPECT_EQ(readFile(path), encodeCp932(expected));
    EXPECT_EQ(readFile(path).left(2), QByteArray("\x8f\x57", 2)) << "集 in CP932";

    const StatisticsColumnsShown all{true, true, true, true, true};
    // With every column shown, 1,200P contains a comma and so is quoted. 0円 has no comma and is
    // left bare. An empty group list still gives the header line.
    EXPECT_EQ(statisticsFileText({{"K", 1, 1200, 0, 0}}, all, ItemNames()),
              "集計項目,総冊数,ページ数,定価,購入価格\r\nK,1冊,\"1,200P\",0円,0円\r\n");
    EXPECT_EQ(statisticsFileText({}, all, ItemNames()), "集計項目,総冊数,ページ数,定価,購入価格\r\n");

    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(saveStatisticsFile(dir.filePath("missing/x.csv"), groups, shown, ItemNames()));
}

TEST(StatisticsSettings, DefaultsSortsPerItemAndOfferedItems)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Setting.ini"));
    // The IniFile has no file behind it, so every value read is a default.
    const StatisticsWindowSettings defaults = readStatisticsWindowSettings(ini);
    EXPECT_EQ(defaults.top, 40);
    EXPECT_EQ(defaults.width, 500);
    EXPECT_EQ(defaults.height, 420);
    EXPECT_EQ(readStatisticsColumnWidths(ini)[4], 80);
    EXPECT_EQ(offeredStatisticsItems(ini).size(), 29u);

    // With the flag false, one sort is kept for every item, so item 6 reads the 2 written for item
    // 13. With the flag true, each item has its own Sort<item> key, and an item never written
    // reads 0.
    writeStatisticsSort(ini, false, 13, 2);
    writeStatisticsSort(ini, true, 13, -3);
    EXPECT_EQ(readStatisticsSort(ini, false, 6), 2);
    EXPECT_EQ(readStatisticsSort(ini, true, 13), -3);
    EXPECT_EQ(readStatisticsSort(ini, true, 6), 0);
    EXPECT_EQ(ini.readString(u"Statistics Setting", u"Sort13"), "-3");

    // Hiding the title kana takes it out of the offered items, and Author1 is then first.
    writeShowItem(ini, Item::TitleKana, false);
    EXPECT_EQ(offeredStatisticsItems(ini).front(), Item::Author1);

    StatisticsWindowSettings maximised = defaults;
    maximised.maxSize = true;
    maximised.top = 5;
    writeStatisticsWindowSettings(ini, maximised);
    EXPECT_FALSE(ini.hasKey(u"Statistics Setting", u"TOP")) << "a maximised window keeps its old position";
    EXPECT_TRUE(ini.readBool(u"Statistics Setting", u"MaxSize", false));
}

TEST(StatisticsChart, YearItemsRunInTimeOrder)
{
    const std::vector<StatisticsGroup> months = {{"2001/10"}, {""}, {"1999/2"}, {"2001/9"}, {"2001/**"}};
    std::vector<size_t> expected = {2, 3, 0, 1, 4};
    EXPECT_EQ(statisticsChartOrder(months, Item::FirstM), expected);
    const std::vector<StatisticsGroup> years = {{"2003"}, {"1998"}};
    // An edition year is also ordered by time. An item with no time order, such as Publication,
    // keeps table order.
    EXPECT_EQ(statisticsChartOrder(years, Item::EditionY), (std::vector<size_t>{1, 0}));
    EXPECT_EQ(statisticsChartOrder(years, Item::Publication), (std::vector<size_t>{0, 1})) << "table order";
}

// The chart's value axis steps by whole numbers whatever the highest bar.
TEST(StatisticsChartScale, WholeStepsToTheHighestBar)
{
    const struct {
        qint64 highest;
        qint64 top;
        qint64 step;
    } cases[] = {
        {0, 1, 1},        {1, 1, 1},         {2, 2, 1},          {5, 5, 1},       {6, 6, 2},
        {7, 8, 2},        {11, 15, 5},       {26, 30, 10},       {99, 100, 20},   {1234, 1500, 500},
        {1500, 1500, 500}, {98765, 100000, 20000}, {3000000, 3000000, 1000000},
    };
    for (const auto& c : cases) {
        // Worked case: a highest bar of 1234 gives step 500 and top 1500, which is three steps.
        // The checks below hold for every case: the top is a whole number of steps, and there are
        // at most five of them.
        const ChartScale scale = chartScale(c.highest);
        EXPECT_EQ(scale.top, c.top) << c.highest;
        EXPECT_EQ(scale.step, c.step) << c.highest;
        EXPECT_EQ(scale.top % scale.step, 0) << c.highest;
        EXPECT_LE(scale.top / scale.step, 5) << c.highest;
    }
}
