/*
 * Tests the list-view helpers around one ItemListSettings value. Settings and column order are
 * read from and written to an IniFile. Column sets for the base, details and download lists are
 * built from switches and widths. The file also covers cell texts with units, the column-click
 * sort state, row sorting, row background colours and the thumbnail cache that appends bitmaps to
 * one file. Settings tests first read defaults from a file that does not exist yet, then save and
 * read back through a fresh IniFile.
 */
#include "browse/column_sort.h"
#include "browse/column_text.h"
#include "browse/list_columns.h"
#include "browse/row_colors.h"
#include "browse/thumbnail_positions.h"

#include "browse_test_support.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

TEST(ItemListSettings, DefaultsAndRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ItemListSet.ini");
    // The path points into an empty temporary directory, so every value read here is a default.
    ItemListSettings s = readItemListSettings(IniFile(path));
    EXPECT_TRUE(s.sBase[0] && s.sBase[2] && s.sBase[8]);
    EXPECT_FALSE(s.sBase[1] || s.sBase[13]);
    EXPECT_TRUE(s.sDetails[38] && s.sFind[0]);
    EXPECT_EQ(s.wDownload[8], 110);  // レーベル
    EXPECT_EQ(s.wDownload[6], 80);   // 分類コード
    // Titles, readings and names start with room for what they hold.
    EXPECT_EQ(s.wBase[0], 220);      // タイトル
    EXPECT_EQ(s.wDetails[1], 220);
    EXPECT_EQ(s.wFind[2], 150);      // タイトルカナ
    EXPECT_EQ(s.wBase[2], 110);      // 作者1
    EXPECT_EQ(s.wDetails[21], 80);   // 初版発行日
    // The base list sorts by item 2 by default, and -1 marks its second key as unset.
    EXPECT_EQ(s.baseSort[0].item, 2);
    EXPECT_EQ(s.baseSort[1].item, -1);
    EXPECT_EQ(s.detailsSort[0].item, 1);

    s.sBase[8] = false;
    s.wDetails[0] = 123;
    s.selectMode = true;
    s.baseSort[1] = {6, false};
    // An item of -1 marks an unused key.
    s.findSort[0] = {-1, true};
    s.detailsCustomPath = "/tmp/a.html";
    {
        IniFile ini(path);
        writeItemListSettings(ini, s);
        // Column order is written per list kind.
        writeColumnOrder(ini, ListKind::Details, {0, 2, 1});
        // The block ends the writer before a fresh IniFile reads the saved file.
        ASSERT_TRUE(ini.save().ok);
    }
    const IniFile ini(path);
    EXPECT_EQ(ini.readString(u"FindSort", u"1"), "");  // no key: an empty value
    // A false up is stored as the text down under a key named SortN, counting from 1.
    EXPECT_EQ(ini.readString(u"BaseSort", u"Sort2"), "down");
    const ItemListSettings r = readItemListSettings(ini);
    EXPECT_FALSE(r.sBase[8]);
    EXPECT_EQ(r.wDetails[0], 123);
    EXPECT_TRUE(r.selectMode);
    EXPECT_EQ(r.baseSort[1].item, 6);
    EXPECT_FALSE(r.baseSort[1].up);
    EXPECT_EQ(r.findSort[0].item, -1);
    EXPECT_EQ(r.detailsCustomPath, "/tmp/a.html");
    // Reading the order for four columns appends the missing column 3.
    EXPECT_EQ(readColumnOrder(ini, ListKind::Details, 4), (QList<int>{0, 2, 1, 3}));
}

TEST(ItemListSettings, LowerCaseDirectionKeysAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ItemListSet.ini");
    {
        IniFile ini(path);
        // Lower-case sort1 is read as the first key's direction.
        ini.writeString(u"DetailsSort", u"sort1", "down");
        ini.writeString(u"DetailsSort", u"2", "zz");
        ASSERT_TRUE(ini.save().ok);
    }
    const ItemListSettings s = readItemListSettings(IniFile(path));
    EXPECT_FALSE(s.detailsSort[0].up);
    // A bare key 2 with the unknown value zz leaves the second key unset.
    EXPECT_EQ(s.detailsSort[1].item, -1);
}

TEST(ListColumns, SetsFromSwitchesAndWidths)
{
    ItemListSettings s;
    ItemNames names;
    ColumnSet base = buildColumnSet(ListKind::Base, s, names);
    // Default base switches give four columns, listed by item tag.
    ASSERT_EQ(base.columns.size(), 4);
    EXPECT_EQ(base.tags(), (std::vector<int>{0, 2, 6, 13}));
    EXPECT_EQ(base.columns[0].caption, "NO");
    // The NO column starts with zero width.
    EXPECT_EQ(base.columns[0].width, 0);
    EXPECT_EQ(base.columns[3].caption, "発行所");

    s.sBase[0] = false;   // the title shows anyway
    s.sBase[13] = true;   // volume count
    // An order list of the wrong length is replaced by the identity order.
    base = buildColumnSet(ListKind::Base, s, names, {3, 2, 1, 0});  // does not fit 5 columns
    // Turning sBase[13] on adds a fifth column with tag 20, while clearing sBase[0] removes
    // nothing.
    EXPECT_EQ(base.tags(), (std::vector<int>{0, 2, 6, 13, 20}));
    EXPECT_EQ(base.columns[4].caption, "冊");
    EXPECT_EQ(base.order, (QList<int>{0, 1, 2, 3, 4}));

    const ColumnSet details = buildColumnSet(ListKind::Details, s, names, {});
    // An empty order list still builds all 40 details columns.
    EXPECT_EQ(details.columns.size(), 40);
    EXPECT_EQ(details.columns[34].caption, "備考1");  // item 54, the first free date
    EXPECT_EQ(buildColumnSet(ListKind::Download, s, names).tags(),
              (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 11, 13, 14}));

    // Widths go back to their keys; a hidden column keeps its width.
    s.sDetails[0] = false;
    s.wDetails[0] = 55;
    const ColumnSet shown = buildColumnSet(ListKind::Details, s, names);
    QList<int> widths(shown.columns.size(), 90);
    // Widths go back only for shown columns, matched by item, so the hidden column 0 keeps 55
    // while column 1 takes 90.
    storeColumnWidths(s, ListKind::Details, shown, widths);
    EXPECT_EQ(s.wDetails[0], 55);
    EXPECT_EQ(s.wDetails[1], 90);
}

TEST(ListColumns, CellTexts)
{
    const RecordTable t = tableOf({{{Item::KindCD, "0193"}, {Item::Price, "1000"}, {Item::Tax1, "5"},
                                    {Item::Page, "320"}, {Item::FirstY, "2001"}, {Item::Title, "題"}},
                                   {}});
    const ColumnTexts texts{ItemNames()};
    // Each item adds its own mark: C before the class code, then 円, ％ and P. A year without month
    // or day shows as 2001//.
    EXPECT_EQ(texts.text(t, 0, Item::KindCD), "C0193");
    EXPECT_EQ(texts.text(t, 0, Item::Price), "1000円");
    EXPECT_EQ(texts.text(t, 0, Item::Tax1), "5％");
    EXPECT_EQ(texts.text(t, 0, Item::Page), "320P");
    EXPECT_EQ(texts.text(t, 0, Item::FirstY), "2001//");
    // With the extra argument 0, the count shows as 1冊.
    EXPECT_EQ(texts.text(t, 0, Item::Count, 0), "1冊");
    // BRNO shows 1 for the empty second row, which holds no fields.
    EXPECT_EQ(texts.text(t, 1, Item::BRNO), "1");
    // Every other item of an empty row shows nothing, with no unit added.
    for (int item : {Item::KindCD, Item::Price, Item::Tax2, Item::Page, Item::FirstY, Item::Title})
        EXPECT_EQ(texts.text(t, 1, item), "") << item;
}

TEST(ListSorting, ColumnClicksAndInitialKeys)
{
    // The sort state is a signed item tag: clicking the same column flips its sign, a different
    // column starts positive, and a negative tag reads as down.
    EXPECT_EQ(clickColumnSort(0, 2), 2);
    EXPECT_EQ(clickColumnSort(2, 2), -2);
    EXPECT_EQ(clickColumnSort(-2, 2), 2);
    EXPECT_EQ(clickColumnSort(-2, 6), 6);
    EXPECT_EQ(columnSortDirection(-6), "down");

    const RecordTable t = tableOf({{{Item::Title, "b"}, {Item::ISBN, "2"}}, {{Item::Title, "a"}, {Item::ISBN, "3"}},
                                   {{Item::Title, "B"}, {Item::ISBN, "1"}}});
    std::vector<int> rows{0, 1, 2};
    sortListRows(t, rows, 0, ItemListSettings().baseSort);
    EXPECT_EQ(rows, (std::vector<int>{1, 0, 2}));  // "b" and "B" keep their order
    // With -1 the rows stay in the order the previous call left them.
    sortListRows(t, rows, -1, ItemListSettings().baseSort);
    EXPECT_EQ(rows, (std::vector<int>{1, 0, 2}));

    // Rows and counts move together: sorting by -20, the count column descending, puts the title
    // counting 4 first.
    TitleRows titles{{0, 1, 2}, {0, 4, 1}};
    sortTitleRows(t, titles, -20, {});
    EXPECT_EQ(titles.rows, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(titles.count, (std::vector<qint32>{4, 1, 0}));
}

TEST(RowColors, OddEvenAndSelected)
{
    const RowColors c{0x111111, 0x222222, 0x333333};
    // Row 0 takes the second colour and row 1 the first.
    EXPECT_EQ(rowBackground(c, 0, false, false).color, 0x222222u);
    EXPECT_EQ(rowBackground(c, 1, false, false).color, 0x111111u);
    // Selection overrides the odd/even colour with the third; the last argument asks for the
    // platform highlight instead.
    EXPECT_EQ(rowBackground(c, 4, true, false).color, 0x333333u);
    EXPECT_FALSE(rowBackground(c, 4, true, false).platformHighlight);
    EXPECT_TRUE(rowBackground(c, 4, true, true).platformHighlight);
}

TEST(ThumbnailCache, PositionsFollowTheAppendedImages)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("D.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    // Each image gets a BM signature and its little-endian total length at offset 2, the BMP file
    // header layout.
    auto bitmap = [](char fill, quint32 length) {
        QByteArray b(int(length), fill);
        b[0] = 'B';
        b[1] = 'M';
        qToLittleEndian<quint32>(length, b.data() + 2);
        return b;
    };
    ThumbnailCache cache(file);
    ASSERT_TRUE(cache.appendRow(bitmap('x', 40)));
    ASSERT_TRUE(cache.appendRow({}));
    ASSERT_TRUE(cache.appendRow(bitmap('y', 30)));
    // Positions are byte offsets into the file: the first image sits at 0, the empty row records
    // -1 and takes no space, and the next image sits at 40, just past the first.
    EXPECT_EQ(cache.positions().textOf(0), "0");
    EXPECT_EQ(cache.positions().textOf(1), "-1");
    EXPECT_EQ(cache.positions().textOf(2), "40");
    EXPECT_EQ(cache.imageOf(2), bitmap('y', 30));
    EXPECT_TRUE(cache.imageOf(1).isEmpty());
    // reset empties both the position list and the file.
    cache.reset();
    EXPECT_EQ(cache.positions().size(), 0);
    EXPECT_EQ(file.size(), 0);
}
