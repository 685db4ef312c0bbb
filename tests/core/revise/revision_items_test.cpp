/*
 * Tests revisionRows, which lists the items that can be revised in three groups under heading rows
 * using names from ItemNames, and exchangePartners, which narrows such a list to the rows a chosen
 * column may be exchanged with. It also checks which columns takesDigitsOnly accepts and how
 * revisionColumnOfItem maps items to columns.
 */
#include "revise/revision_items.h"

#include "collection/item_numbers.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

// Heading rows are included with their own column, so the lists below line up with the rows.
QList<int> columnsOf(const QList<RevisionRow>& rows)
{
    QList<int> out;
    for (const RevisionRow& r : rows)
        out.append(r.column);
    return out;
}

}  // namespace

TEST(RevisionItems, RowsAreTheThreeGroupsUnderTheirHeadings)
{
    ItemNames names;
    names.setItemDisplayName(u"Base", 2, QStringLiteral("書名"));
    const QList<RevisionRow> rows = revisionRows(names);
    // Three heading rows plus the three groups of 17, 15 and 13 items.
    ASSERT_EQ(rows.size(), 3 + 17 + 15 + 13);
    EXPECT_EQ(rows[0].text, "-----タイトル-----");
    EXPECT_TRUE(rows[0].isHeading());
    EXPECT_EQ(rows[1].column, 1);
    EXPECT_EQ(rows[1].text, "書名");
    EXPECT_EQ(rows[18].text, "-----詳細-----");
    EXPECT_EQ(rows[33].column, columnOfItem(Item::Link));  // the link closes the detail group
    EXPECT_EQ(rows[34].text, "-----その他-----");
    EXPECT_EQ(rows.last().column, 67);
    for (int notOffered : {0, 19, 40})
        EXPECT_FALSE(columnsOf(rows).contains(notOffered)) << notOffered;
}

TEST(RevisionItems, ExchangePartnersNarrowAndNeverWiden)
{
    const QList<RevisionRow> all = revisionRows(ItemNames());
    const QList<RevisionRow> dates = exchangePartners(all, columnOfItem(Item::FirstY));
    EXPECT_EQ(columnsOf(dates), (QList<int>{25, 29, 32, 43, 47, 50, 53, 56, 59, 62}));

    const QList<RevisionRow> others = exchangePartners(all, columnOfItem(Item::Author1));
    // Every row but the ten date columns remains for a non-date item, headings included.
    EXPECT_EQ(others.size(), all.size() - 10);
    EXPECT_TRUE(others[0].isHeading());  // headings stay with the other items

    // A non-date chosen after a date leaves nothing until the mode is set again.
    EXPECT_TRUE(exchangePartners(dates, columnOfItem(Item::Author1)).isEmpty());
}

TEST(RevisionItems, DigitsOnlyColumnsAndOfferedItems)
{
    for (int column = 0; column < kStoredColumns; ++column)
        EXPECT_EQ(takesDigitsOnly(column), column == 10 || column == 21 || column == 23) << column;
    EXPECT_EQ(revisionColumnOfItem(Item::Series), 14);
    // Items that are not offered, and the values 0 and 69, give -1.
    for (int notOffered : std::initializer_list<int>{Item::ISBN, Item::Count, Item::UKNO, Item::FirstM, Item::FirstD, 0, 69})
        EXPECT_EQ(revisionColumnOfItem(notOffered), -1) << notOffered;
}
