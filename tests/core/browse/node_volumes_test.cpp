/*
 * Tests volumesOfPath and volumesOfTitle, which find volumes by matching node captions and title
 * identity against a RecordTable directly. Because they do not use a built tree's stored row
 * numbers, they still give current answers when the table changes after a CategoryTree was built.
 * Five fixed volumes cover two kinds, an empty kind, a second publisher and a full-width volume
 * number.
 */
#include "browse/node_volumes.h"

#include "browse_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// The two-level layout builds the tree whose stored row numbers the second test lets go stale.
constexpr LevelItems kKindThenVolume{Item::Kind, Item::Volume, kNoLevel, kNoLevel, kNoLevel};

std::vector<Fields> fiveVolumes()
{
    return {{{Item::Kind, "小説"}, {Item::Title, "伝説"}, {Item::Volume, "1"}},
            {{Item::Kind, "漫画"}, {Item::Title, "伝説"}, {Item::Volume, "1"}},
            {{Item::Kind, "小説"}, {Item::Title, "竜"}, {Item::Volume, "1"}},
            {{Item::Kind, "小説"}, {Item::Title, "伝説"}, {Item::Volume, "2"}, {Item::Publication, "別社"}},
            {{Item::Kind, ""}, {Item::Title, "伝説"}, {Item::Volume, "２"}}};
}

const NodePath kNovels{{"小説", Item::Kind}};
// Paths list captions innermost first, each with the item it is matched against.
const NodePath kNovelsVolume1{{"1", Item::Volume}, {"小説", Item::Kind}};

}  // namespace

TEST(NodeVolumes, NodeAndTitleMatchedAgainstTheCaptions)
{
    const RecordTable t = tableOf(fiveVolumes());
    const TitleIdentity identity = TitleIdentity::fromBaseSwitches(ItemListSettings{});  // title, author, publisher
    struct Case {
        const char* what;
        std::vector<int> got;
        std::vector<int> expected;
    };
    // Title lookups take a record and an optional node path; a record past the table's end or -1
    // yields no volumes.
    const Case cases[] = {
        {"no node: every volume", volumesOfPath(t, {}), {0, 1, 2, 3, 4}},
        {"one level", volumesOfPath(t, kNovels), {0, 2, 3}},
        {"empty caption", volumesOfPath(t, {{"", Item::Kind}}), {4}},
        {"two levels, innermost first", volumesOfPath(t, kNovelsVolume1), {0, 2}},
        {"grouping form: full-width volume", volumesOfPath(t, {{"2", Item::Volume}, {"", Item::Kind}}), {4}},
        {"title under a node; publisher tells 3 apart", volumesOfTitle(t, 0, kNovels, identity), {0}},
        {"title without a node", volumesOfTitle(t, 0, {}, identity), {0, 1, 4}},
        {"title asked through its second volume", volumesOfTitle(t, 4, {}, identity), {0, 1, 4}},
        {"record past the table", volumesOfTitle(t, 5, {}, identity), {}},
        {"no record", volumesOfTitle(t, -1, kNovels, identity), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(NodeVolumes, AChangedTableIsAnsweredAnewWhereTheBuildsListsGoStale)
{
    std::vector<Fields> volumes = fiveVolumes();
    const RecordTable before = tableOf(volumes);
    const CategoryTree tree = buildCategoryTree(before, kKindThenVolume);
    int novels = -1;
    // The 小説 root is found by caption, since its place among the roots depends on the sort.
    for (int root : tree.roots)
        if (tree.nodes[size_t(root)].caption == "小説")
            novels = root;
    ASSERT_GE(novels, 0);
    ASSERT_EQ(tree.volumesOf(novels), (std::vector<int>{0, 2, 3}));

    // The first volume deleted and one more novel appended: the build's
    // numbers now name other volumes, and one lies past the table.
    volumes.erase(volumes.begin());
    volumes.push_back({{Item::Kind, "小説"}, {Item::Title, "伝説"}, {Item::Volume, "3"}});
    volumes.erase(volumes.begin() + 1);  // 竜
    // After the two erases and the append, the rows are 漫画, 小説 伝説 2, the empty kind, and 小説 伝説 3,
    // so the novels are rows 1 and 3.
    const RecordTable after = tableOf(volumes);
    EXPECT_EQ(volumesOfPath(after, nodePath(tree, novels)), (std::vector<int>{1, 3}));

    // Stale numbers handed to the title rows are skipped, never read.
    const TitleIdentity identity = TitleIdentity::fromBaseSwitches(ItemListSettings{});
    // 7 and -1 lie outside the four-row table.
    const TitleRows rows = formTitleRows(after, {1, 3, 7, -1}, identity);
    EXPECT_EQ(rows.rows, (std::vector<int>{1, 3}));
    // Of the given rows only 0 exists; 9 and -3 drop out.
    EXPECT_EQ(detailRowsOfTitle(after, 0, {0, 9, -3}, identity), (std::vector<int>{0}));
}
