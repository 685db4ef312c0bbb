#include "browse/item_sort.h"

#include "browse_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

QStringList sortedTexts(const RecordTable& t, int item, const QString& direction)
{
    std::vector<int> refs;
    for (size_t i = 0; i < t.size(); ++i)
        refs.push_back(int(i));
    ItemSort(t, refs, item, direction);
    QStringList out;
    for (int r : refs)
        out << ItemText(t, item, r, ItemForm::Display) + QString::number(r);
    return out;
}

RecordTable volumes(const QStringList& values)
{
    std::vector<Fields> v;
    for (const QString& s : values)
        v.push_back({{Item::Volume, s}, {Item::Title, s}});
    return tableOf(v);
}

}  // namespace

TEST(ItemSort, VolumeIntegersByValueAgainstTextPadded)
{
    // 10, 9, 上, 2: integers by value among themselves, an integer against a
    // text as five-digit zero-padded text.
    const RecordTable t = volumes({"10", "9", "上", "2"});
    EXPECT_EQ(sortedTexts(t, Item::Volume, "up"), QStringList({"23", "91", "100", "上2"}));
    EXPECT_EQ(sortedTexts(t, Item::Volume, "down"), QStringList({"上2", "100", "91", "23"}));
    // As titles the same texts compare as text: "10" < "2" < "9".
    EXPECT_EQ(sortedTexts(t, Item::Title, "up"), QStringList({"100", "23", "91", "上2"}));
}

TEST(ItemSort, NonIntegerVolumesCountAsEqualAndKeepTheirOrder)
{
    const RecordTable t = volumes({"下", "上", "中", " 3", "-1"});
    // Leading blanks and a sign are integers; the three texts keep their order.
    EXPECT_EQ(sortedTexts(t, Item::Volume, "up"), QStringList({"-14", " 33", "下0", "上1", "中2"}));
}

TEST(ItemSort, CaseInsensitiveAndStable)
{
    const RecordTable t = tableOf({{{Item::Title, "abc"}}, {{Item::Title, "ABC"}}, {{Item::Title, "Abd"}},
                                   {{Item::Title, "abc"}}, {{Item::Title, "ａｂｃ"}}});
    // Case variants are equal and keep their order; the full-width form is a
    // text of its own, next to them.
    EXPECT_EQ(sortedTexts(t, Item::Title, "up"), QStringList({"abc0", "ABC1", "abc3", "ａｂｃ4", "Abd2"}));
    EXPECT_EQ(sortedTexts(t, Item::Title, "down"), QStringList({"Abd2", "ａｂｃ4", "abc0", "ABC1", "abc3"}));
}

TEST(ItemSort, WidthAndKanaVariantsAreDistinctTexts)
{
    // In collection order the variants alternate; sorted, each gathers in one run.
    const RecordTable t = tableOf({{{Item::Title, "ミステリ"}}, {{Item::Title, "ﾐｽﾃﾘ"}}, {{Item::Title, "みすてり"}},
                                   {{Item::Title, "ミステリ"}}, {{Item::Title, "ﾐｽﾃﾘ"}}, {{Item::Title, "みすてり"}}});
    EXPECT_EQ(sortedTexts(t, Item::Title, "up"),
              QStringList({"みすてり2", "みすてり5", "ミステリ0", "ミステリ3", "ﾐｽﾃﾘ1", "ﾐｽﾃﾘ4"}));
}

TEST(ItemSort, SeveralKeysLeastSignificantFirst)
{
    const RecordTable t = tableOf({{{Item::Title, "b"}, {Item::Volume, "2"}},
                                   {{Item::Title, "a"}, {Item::Volume, "2"}},
                                   {{Item::Title, "b"}, {Item::Volume, "1"}},
                                   {{Item::Title, "a"}, {Item::Volume, "1"}}});
    std::vector<int> refs{0, 1, 2, 3};
    ItemSort(t, refs, Item::Volume, "up");
    ItemSort(t, refs, Item::Title, "up");
    EXPECT_EQ(refs, (std::vector<int>{3, 1, 2, 0}));
}

TEST(ItemSort, UnknownItemOrDirectionLeavesOrder)
{
    const RecordTable t = volumes({"3", "1", "2"});
    for (auto [item, dir] : std::vector<std::pair<int, QString>>{{-1, "up"}, {Item::Volume, "UP"}, {99, "up"}}) {
        std::vector<int> refs{0, 1, 2};
        ItemSort(t, refs, item, dir);
        EXPECT_EQ(refs, (std::vector<int>{0, 1, 2})) << item << dir.toStdString();
    }
}

TEST(ItemSort, PaddedIntegersOfItem20AgainstText)
{
    // Item 20 always pads: 123456 stays as it is and sorts after 00007.
    std::vector<QString> texts{"123456", "7", "x"};
    const auto keys = itemSortKeys(texts, Item::Count);
    std::vector<int> refs{0, 1, 2};
    sortByItemKeys(refs, keys, Item::Count, true);
    EXPECT_EQ(refs, (std::vector<int>{1, 0, 2}));
}
