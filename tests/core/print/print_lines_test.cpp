#include "io/text_codec.h"
#include "print/preview_pages.h"
#include "print/print_lines.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

struct WidthCase {
    QString text;
    int bytes;
};

TEST(Cp932Width, CountsBytesAsTheCodePageStoresThem)
{
    const WidthCase cases[] = {
        {"", 0},
        {"abc 123", 7},
        {"ｱｲｳﾞ", 4},            // half-width katakana: one byte each
        {"本の題名", 8},
        {"ＡＢＣ", 6},           // full-width Latin
        {"～－", 4},              // CP932's own wave dash and minus
        {QString::fromUtf16(u"\u301C"), 2},  // written as its look-alike ～
        {"…", 2},
        {"😀", 1},               // outside the code page: written as "?"
        {"é", 1},                // no CP932 form: written as "?"
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(cp932Width(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(cp932Width(c.text), encodeCp932(c.text).size()) << c.text.toStdString();
    }
}

struct CellCase {
    QString cell;
    int width;
    QString printed;
};

TEST(FitCell, PadsKeepsOrCutsToExactlyTheWidth)
{
    const CellCase cases[] = {
        {"abc", 6, "abc   "},
        {"本", 4, "本  "},
        {"abcdefghij", 10, "abcdefghij"},           // exactly w: unchanged
        {"abcdefghijkl", 10, "abcdefgh…"},         // 12 half-width in 10: 8 and the mark
        {"本の題名です", 10, "本の題名…"},            // cut falls between characters
        {"a本の題名です", 10, "a本の題… "},           // cut would split 名: one byte less and a blank
        {"本の題名です", 12, "本の題名です"},
        {"本の題名ですね", 12, "本の題名で…"},
        {"ｱｲｳｴｵｶｷｸ", 6, "ｱｲｳｴ…"},
        {"abc", 0, ""},
        {"abc", 2, "…"},
        {"abc", 1, " "},                             // no room for the mark
        {"一行目\r\n二行目", 20, "一行目 二行目       "},  // a row stays one line
    };
    for (const CellCase& c : cases) {
        const QString printed = fitCell(c.cell, c.width);
        EXPECT_EQ(printed, c.printed) << c.cell.toStdString() << " in " << c.width;
        EXPECT_EQ(cp932Width(printed), c.width) << c.cell.toStdString() << " in " << c.width;
    }
}

TEST(PrintWidth, IsOneBytePerSixPixels)
{
    EXPECT_EQ(printWidth(60), 10);
    EXPECT_EQ(printWidth(65), 10);
    EXPECT_EQ(printWidth(5), 0);
    EXPECT_EQ(printWidth(0), 0);
}

TEST(BuildPrintLines, HeaderSeparatorAndOneLinePerRow)
{
    PrintTable table;
    table.columns = {{"タイトル", 60}, {"著者", 36}, {"とても長い見出し", 24}};
    table.rows = {{"abcdefghijkl", "山田太郎", "x"}, {"短い", "", ""}};
    const QStringList lines = buildPrintLines(table);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "タイトル   著者   とても長い見出し");  // a longer caption stays whole
    EXPECT_EQ(lines[1], QString(22, u'-'));
    // Full cells keep a blank between them.
    EXPECT_EQ(lines[2], "abcdefgh… 山田… x   ");
    EXPECT_EQ(lines[3], "短い                  ");
}

TEST(BuildPrintLines, EmptyListGivesHeaderAndSeparatorOnly)
{
    PrintTable table;
    table.columns = {{"タイトル", 60}};
    EXPECT_EQ(buildPrintLines(table), QStringList({"タイトル  ", "----------"}));
}

TEST(BuildPrintLines, ShortRowsPrintBlankCells)
{
    PrintTable table;
    table.columns = {{"a", 12}, {"b", 12}};
    table.rows = {{"x"}};
    EXPECT_EQ(buildPrintLines(table).last(), "x    ");
}

TEST(PreviewPages, StripsPerLineRoundsHalvesToEven)
{
    struct Case {
        int table, image, strips;
    };
    const Case cases[] = {{300, 1000, 1}, {500, 1000, 1}, {1000, 1000, 2}, {1200, 1000, 2},
                          {2000, 1000, 2}, {2100, 1000, 3}, {3000, 1000, 4}, {0, 1000, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(stripsPerLine(c.table, c.image), c.strips) << c.table << "/" << c.image;
}

TEST(PreviewPages, WideLinesBecomeStripsThatNeverSplitACharacter)
{
    PreviewMetrics m;
    m.imageWidth = 50;
    m.charWidth = 10;  // five bytes per strip
    m.tableWidth = 100;
    const QStringList rows = previewRows({"abcdefghij", "本の題名です"}, m);
    EXPECT_EQ(rows, QStringList({"abcde", "fghij", "本の", "題名"}));
    m.tableWidth = 40;
    EXPECT_EQ(previewRows({"abc"}, m), QStringList({"abc"}));
}

TEST(PreviewPages, PageBreaksWhereTheNextStepReachesTheLastLine)
{
    PreviewMetrics m;
    m.imageHeight = 100;
    m.lineHeight = 10;
    m.lineStep = 13;
    // Rows start at 0, 13, ..., 78; the next (91) is at or below 90.
    EXPECT_EQ(rowsPerPage(m), 7);
    m.lineStep = 15;  // 0..75; 90 is the first at or below 90
    EXPECT_EQ(rowsPerPage(m), 6);
    EXPECT_EQ(pageCount(0, 6), 1);
    EXPECT_EQ(pageCount(6, 6), 1);
    EXPECT_EQ(pageCount(7, 6), 2);
    m.imageHeight = 5;  // smaller than a line: still one row a page
    EXPECT_EQ(rowsPerPage(m), 1);
}

}  // namespace
