/*
 * Checks buildCategoryTree, which groups a RecordTable's volumes into a tree of caption nodes by
 * up to five level items. Each test builds a small table with tableOf and a tree from a LevelItems
 * array. It then compares the tree's flattened outline, indented two spaces per level below the
 * first, and the rows each node matches through volumesOf. Further tests cover icon indices per
 * definition level and selections remembered as caption lists and restored. A seeded random test
 * checks that volumesOf and formTitleRows agree with volumeMatchesPath and a row-by-row sameTitle
 * scan.
 */
#include "browse/category_tree.h"

#include "browse/title_rows.h"
#include "browse_test_support.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Fills only the first three of the five level slots and gives the rest kNoLevel, so
// levels(Item::Kind) yields a one-level tree.
constexpr LevelItems levels(int a, int b = kNoLevel, int c = kNoLevel)
{
    return {a, b, c, kNoLevel, kNoLevel};
}

// The tree as indented lines "caption" (two spaces per level).
QStringList outline(const CategoryTree& tree)
{
    QStringList out;
    for (const CategoryNode& n : tree.nodes)
        out << QString(2 * (n.level - 1), u' ') + n.caption;
    return out;
}

int nodeAt(const CategoryTree& tree, const QString& indentedCaption)
{
    // Gives the index of the first node whose indented caption matches exactly, or -1; with
    // duplicate captions only the first is found.
    return int(outline(tree).indexOf(indentedCaption));
}

}  // namespace

TEST(CategoryTree, DefaultEntryGroupsByKindInCollationOrder)
{
    const RecordTable t = tableOf({{{Item::Kind, "小説"}}, {{Item::Kind, ""}}, {{Item::Kind, "Art"}},
                                   {{Item::Kind, "小説"}}, {{Item::Kind, "art"}}});
    // Rows: 小説 at 0 and 3, empty at 1, Art at 2, art at 4.
    const CategoryTree tree = buildCategoryTree(t, levels(Item::Kind));
    // Empty first; "Art" and "art" are equal to the sort but separate nodes.
    EXPECT_EQ(outline(tree), QStringList({"", "Art", "art", "小説"}));
    // Node 3 is 小説, matched by its two rows in row order.
    EXPECT_EQ(tree.volumesOf(3), (std::vector<int>{0, 3}));
    // Node 0, the empty caption, matches only row 1.
    EXPECT_EQ(tree.volumesOf(0), (std::vector<int>{1}));
    EXPECT_EQ(tree.nodes[0].point.KNoKey, "12");
    EXPECT_TRUE(buildCategoryTree(RecordTable{}, levels(Item::Kind)).isEmpty());
}

TEST(CategoryTree, CaseVariantsInCollectionOrderMakeSeparateSiblings)
{
    const RecordTable t = tableOf({{{Item::Kind, "abc"}}, {{Item::Kind, "ABC"}}, {{Item::Kind, "abc"}}});
    const CategoryTree tree = buildCategoryTree(t, levels(Item::Kind));
    // A new sibling starts wherever the exact text changes between keys the sort finds equal, so
    // abc, ABC, abc give three nodes.
    EXPECT_EQ(outline(tree), QStringList({"abc", "ABC", "abc"}));
    // Both "abc" nodes match both "abc" volumes.
    EXPECT_EQ(tree.volumesOf(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(tree.volumesOf(2), (std::vector<int>{0, 2}));
    // Matching compares exact text, so ABC matches only its own row.
    EXPECT_EQ(tree.volumesOf(1), (std::vector<int>{1}));
}

TEST(CategoryTree, WidthAndKanaVariantsGatherIntoOneNodeEach)
{
    // Only letter case makes texts equal: ﾐｽﾃﾘ and みすてり, ＡＢＣ and ABC are
    // different keys and sort apart, so each makes one node however the
    // volumes alternate in the collection.
    const RecordTable t = tableOf({{{Item::Kind, "ミステリ"}}, {{Item::Kind, "ﾐｽﾃﾘ"}}, {{Item::Kind, "みすてり"}},
                                   {{Item::Kind, "ABC"}}, {{Item::Kind, "ＡＢＣ"}}, {{Item::Kind, "ミステリ"}},
                                   {{Item::Kind, "ﾐｽﾃﾘ"}}, {{Item::Kind, "みすてり"}}, {{Item::Kind, "ABC"}},
                                   {{Item::Kind, "ＡＢＣ"}}});
    const CategoryTree tree = buildCategoryTree(t, levels(Item::Kind));
    // Unlike case variants, these keys sort apart, so each variant's two rows become adjacent and
    // share one node.
    EXPECT_EQ(outline(tree), QStringList({"ABC", "ＡＢＣ", "みすてり", "ミステリ", "ﾐｽﾃﾘ"}));
    EXPECT_EQ(tree.volumesOf(nodeAt(tree, "ﾐｽﾃﾘ")), (std::vector<int>{1, 6}));
}

TEST(CategoryTree, EmptyKeyAtTheDeepestLevelMakesNoNodeButStillMatchesAbove)
{
    const RecordTable t = tableOf({{{Item::Kind, "K"}, {Item::Publication, ""}, {Item::Author1, "A"}},
                                   {{Item::Kind, "K"}, {Item::Publication, "P"}, {Item::Author1, "B"}}});
    const CategoryTree two = buildCategoryTree(t, levels(Item::Kind, Item::Publication));
    // Row 0's empty publisher makes no child at the deepest level, so K has only the P child.
    EXPECT_EQ(outline(two), QStringList({"K", "  P"}));
    EXPECT_EQ(two.volumesOf(0), (std::vector<int>{0, 1}));

    // With a third level the empty publisher gets a node for its author.
    const CategoryTree three = buildCategoryTree(t, levels(Item::Kind, Item::Publication, Item::Author1));
    // The empty publisher now appears as a blank caption, two spaces of indent, because an author
    // lies beneath it.
    EXPECT_EQ(outline(three), QStringList({"K", "  ", "    A", "  P", "    B"}));
    EXPECT_EQ(three.volumesOf(nodeAt(three, "    A")), (std::vector<int>{0}));
}

TEST(CategoryTree, KanaRowsAndYearsAsKeys)
{
    const RecordTable t = tableOf({{{Item::TitleKana, "ヴァ"}, {Item::FirstY, "2001"}, {Item::FirstM, "05"}},
                                   {{Item::TitleKana, "あい"}, {Item::FirstY, "1999"}},
                                   {{Item::TitleKana, "かき"}, {Item::FirstY, "2001"}, {Item::FirstM, "12"}},
                                   {{Item::TitleKana, "ッ"}, {Item::FirstY, ""}}});
    const CategoryTree tree = buildCategoryTree(t, levels(Item::TitleKana, Item::FirstY));
    // Kana keys group by row: ヴァ joins あい under あ行, かき falls under か行, and ッ keeps its own
    // caption. The row with an empty year makes no child at the deepest level.
    EXPECT_EQ(outline(tree), QStringList({"あ行", "  1999", "  2001", "か行", "  2001", "ッ"}));
    EXPECT_EQ(tree.volumesOf(nodeAt(tree, "あ行")), (std::vector<int>{0, 1}));
    EXPECT_EQ(tree.nodes[1].point.KNoKey, "26");
}

TEST(CategoryTree, GapBetweenLevelsHangsUnderTheLevelAbove)
{
    const RecordTable t = tableOf({{{Item::Kind, "K"}, {Item::Author1, "A"}}});
    // The second slot is kNoLevel, so Author1 nodes attach directly under Kind nodes and show at
    // depth 2.
    const CategoryTree tree = buildCategoryTree(t, {Item::Kind, kNoLevel, Item::Author1, kNoLevel, kNoLevel},
                                                {IconBlue, IconPink, IconBlack, IconGreen, IconGreen});
    EXPECT_EQ(outline(tree), QStringList({"K", "  A"}));
    // Each node keeps the colour of its definition level.
    EXPECT_EQ(tree.nodes[0].imageIndex, 2);
    EXPECT_EQ(tree.nodes[1].imageIndex, 6);
    // The A node's indices come from IconBlack in slot 2, not IconPink in slot 1, and its selected
    // index is one above its plain one.
    EXPECT_EQ(tree.nodes[1].selectedImageIndex, 7);
}

TEST(CategoryTree, RestoresTheSelectionByCaptions)
{
    const RecordTable t = tableOf({{{Item::Kind, "K1"}, {Item::Publication, "P"}},
                                   {{Item::Kind, "K2"}, {Item::Publication, "P"}},
                                   {{Item::Kind, "K2"}, {Item::Publication, "Q"}}});
    const CategoryTree tree = buildCategoryTree(t, levels(Item::Kind, Item::Publication));
    // In depth-first order K2's first child follows it directly, so the +1 lands on K2/P.
    const int k2p = nodeAt(tree, "K2") + 1;
    // The remembered captions run from the node up to its root.
    const QStringList remembered = rememberSelection(tree, k2p);
    EXPECT_EQ(remembered, QStringList({"P", "K2"}));
    EXPECT_EQ(restoreSelection(tree, remembered), k2p);
    // The walk goes on past K1's subtree: the next "Q" anywhere is taken.
    EXPECT_EQ(restoreSelection(tree, {"Q", "K1"}), nodeAt(tree, "  Q"));
    // The same captions in the other order find nothing, so the order of the list matters.
    EXPECT_EQ(restoreSelection(tree, {"K1", "Q"}), -1);
    // An unknown caption and an empty list both give -1.
    EXPECT_EQ(restoreSelection(tree, {"gone"}), -1);
    EXPECT_EQ(restoreSelection(tree, {}), -1);
    // An empty outer caption is skipped: the walk starts with the inner one.
    EXPECT_EQ(restoreSelection(tree, {"P", ""}), nodeAt(tree, "  P"));
}

// The indexed matching equals the matching by path, and the hashed title
// rows equal the row-by-row comparison, on a random collection.
TEST(CategoryTree, IndexedMatchingAndTitleRowsEqualTheDirectRules)
{
    // A fixed seed keeps the random collection the same on every run.
    QRandomGenerator rng(7);
    // Small pools with case variants and empty strings force duplicate and empty keys at each
    // level.
    const QStringList kinds{"a", "A", "", "b"}, pubs{"p", "", "P"}, titles{"t1", "t2", "T1"}, authors{"x", "y"};
    std::vector<Fields> volumes;
    for (int i = 0; i < 300; ++i)
        volumes.push_back({{Item::Kind, kinds[rng.bounded(4)]}, {Item::Publication, pubs[rng.bounded(3)]},
                           {Item::Title, titles[rng.bounded(3)]}, {Item::Author1, authors[rng.bounded(2)]},
                           {Item::Volume, QString::number(rng.bounded(5))}});
    const RecordTable t = tableOf(volumes);
    // Volume is the third level, so the numbers 0 to 4 become the deepest captions.
    const CategoryTree tree = buildCategoryTree(t, levels(Item::Kind, Item::Publication, Item::Volume));
    TitleIdentity identity;
    // Thirteen switches with the first, third and ninth on decide which fields sameTitle compares.
    identity.switched = {true, false, true, false, false, false, false, false, true, false, false, false, false};
    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        // nodePath lists the node's captions innermost first, each with its item, the form
        // volumeMatchesPath takes.
        const NodePath path = nodePath(tree, int(n));
        std::vector<int> direct;
        for (int r = 0; r < int(t.size()); ++r)
            if (volumeMatchesPath(t, r, path))
                direct.push_back(r);
        // Streaming n names the failing node; ASSERT stops the test at the first mismatch.
        ASSERT_EQ(tree.volumesOf(int(n)), direct) << n;

        std::vector<int> rows, counts;
        for (int v : direct) {
            size_t i = 0;
            // Searches for the first earlier representative with the same title; the first volume
            // of each title becomes its row.
            while (i < rows.size() && !identity.sameTitle(t[size_t(rows[i])], t[size_t(v)]))
                ++i;
            if (i < rows.size()) {
                // Counts hold the volumes beyond the first, so a title of one volume counts 0.
                ++counts[i];
            } else {
                rows.push_back(v);
                counts.push_back(0);
            }
        }
        const TitleRows formed = formTitleRows(t, direct, identity);
        EXPECT_EQ(formed.rows, rows);
        // The counts are copied into a std::vector<int> so they compare with the expected values
        // whatever their element type.
        EXPECT_EQ(std::vector<int>(formed.count.begin(), formed.count.end()), counts);
    }
}
