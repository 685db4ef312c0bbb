/*
 * Tests formTitleRows, which collapses volumes into one row per title by the fields TitleIdentity
 * compares, and the helpers built on those rows. The four volumes hold one title T in three
 * volumes that differ in publisher and kana reading. Turning base switches on and off therefore
 * changes how many rows T becomes.
 */
#include "browse/title_rows.h"
#include "collection/item_text.h"

#include "browse_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

RecordTable fourVolumes()
{
    // Three volumes of one title (two publishers, two kana readings) and one
    // of another.
    return tableOf({{{Item::Title, "T"}, {Item::Author1, "A"}, {Item::Publication, "P1"}, {Item::TitleKana, "て"}},
                    {{Item::Title, "U"}, {Item::Author1, "A"}, {Item::Publication, "P1"}},
                    {{Item::Title, "T"}, {Item::Author1, "A"}, {Item::Publication, "P2"}, {Item::TitleKana, "て"}},
                    {{Item::Title, "T"}, {Item::Author1, "A"}, {Item::Publication, "P1"}, {Item::TitleKana, "テ"}}});
}

}  // namespace

TEST(TitleRows, IdentityFollowsTheTitleListSwitches)
{
    const RecordTable t = fourVolumes();
    const std::vector<int> all{0, 1, 2, 3};
    ItemListSettings settings;  // title, author 1 and publisher on
    TitleRows rows = formTitleRows(t, all, TitleIdentity::fromBaseSwitches(settings));
    // With the publisher compared, T splits into P1 (rows 0 and 3) and P2 (row 2); the P1 row
    // keeps row 0 and counts one further volume.
    EXPECT_EQ(rows.rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rows.count, (std::vector<qint32>{1, 0, 0}));

    settings.sBase[8] = false;  // publisher off: one row for T
    rows = formTitleRows(t, all, TitleIdentity::fromBaseSwitches(settings));
    EXPECT_EQ(rows.rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(rows.count, (std::vector<qint32>{2, 0}));
    EXPECT_EQ(groupCountText(qsizetype(rows.rows.size())).whole(), "グループ件数 ： 2件");

    settings.sBase[1] = true;  // kana on: the reading テ splits T
    rows = formTitleRows(t, all, TitleIdentity::fromBaseSwitches(settings));
    // Row 3's reading テ differs from the て of rows 0 and 2, so it forms its own row while row 2
    // joins row 0.
    EXPECT_EQ(rows.rows, (std::vector<int>{0, 1, 3}));

    settings.sBase[0] = false;  // the title always counts
    EXPECT_TRUE(TitleIdentity::fromBaseSwitches(settings).switched[0]);
}

TEST(TitleRows, CountsWrittenIntoTheRecordsAndDetailRows)
{
    RecordTable t = fourVolumes();
    ItemListSettings settings;
    settings.sBase[8] = false;
    const TitleIdentity identity = TitleIdentity::fromBaseSwitches(settings);
    const TitleRows rows = formTitleRows(t, {0, 1, 2, 3}, identity);
    writeTitleCounts(t, rows);
    // The stored count is T's two further volumes, not its three volumes in all.
    EXPECT_EQ(ItemText(t, Item::Count, 0, ItemForm::Display), "2");
    EXPECT_EQ(rows.countOf(0), 2);
    // Asked through row 2, the title covers all of T's volumes.
    EXPECT_EQ(detailRowsOfTitle(t, 2, identity), (std::vector<int>{0, 2, 3}));
    // A given row list limits the search to those rows.
    EXPECT_EQ(detailRowsOfTitle(t, 2, {2, 3}, identity), (std::vector<int>{2, 3}));
    EXPECT_TRUE(formTitleRows(t, {}, identity).rows.empty());
}
