/*
 * Tests PriceWithTax, which turns a price text, a tax text and a rounding-rule text into a whole
 * amount, and the totals built on it. The totals cover detail-line sums and texts for a set of
 * rows, collection totals computed from a snapshot, thousands formatting, and money settings kept
 * in an ini file.
 */
#include "browse/price_with_tax.h"
#include "browse/totals.h"

#include "browse_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

TEST(PriceWithTax, RuleTable)
{
    struct Case {
        const char16_t* price;
        const char16_t* tax;
        const char16_t* rule;
        qint64 expected;
    };
    // Traced: 999 at 5% is 1048.95, giving 1049 under 4-5 and 1-9 and 1048 under -. For 990
    // (1039.5) the rules give 1040, 1039 and 1040. Under 1-9, 1001 gives 1051.05 and stays 1051,
    // while 1002 gives 1052.1 and becomes 1053, so only a first decimal digit of 1 to 9 rounds up.
    // A 税込 tax, an unknown prefix or rule, or a non-digit rate leaves the price; an unreadable
    // price gives 0.
    const Case cases[] = {
        {u"1000", u"税抜5", u"4-5", 1050}, {u"1000", u"税込5", u"4-5", 1000}, {u"1000", u"税抜3", u"4-5", 1030},
        {u"1000", u"税込3", u"4-5", 1000}, {u"1000", u"0", u"4-5", 1000},     {u"1000", u"3", u"4-5", 1030},
        {u"999", u"5", u"4-5", 1049},      {u"999", u"5", u"-", 1048},        {u"999", u"5", u"1-9", 1049},
        {u"990", u"5", u"4-5", 1040},      {u"990", u"5", u"-", 1039},        {u"990", u"5", u"1-9", 1040},
        {u"1001", u"5", u"1-9", 1051},     {u"1002", u"5", u"1-9", 1053},       {u"999", u"5", u"x", 999},
        // Only one rate digit after a prefix; "10" alone is 1.010.
        {u"1000", u"税抜10", u"4-5", 1010}, {u"1000", u"10", u"4-5", 1010},   {u"1050", u"10", u"-", 1060},
        {u"1000", u"", u"4-5", 1000},      {u"1000", u"外税5", u"4-5", 1000},  {u"1000", u"税抜X", u"4-5", 1000},
        {u"", u"5", u"4-5", 0},            {u"1,000", u"5", u"4-5", 0},       {u" 100", u"5", u"-", 105},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PriceWithTax(QStringView(c.price), QStringView(c.tax), QStringView(c.rule)), c.expected)
            << QString::fromUtf16(c.price).toStdString() << " " << QString::fromUtf16(c.tax).toStdString() << " "
            << QString::fromUtf16(c.rule).toStdString();
}

TEST(Totals, DetailAndCollectionTotals)
{
    const RecordTable t = tableOf({{{Item::Title, "本"}, {Item::Purachase, "購入"}, {Item::Price, "1000"}, {Item::Tax1, "税抜5"}},
                                   {{Item::Title, "本"}, {Item::Purachase, ""}, {Item::Price, "2000"}, {Item::Tax1, "0"}},
                                   {{Item::Title, "本2"}, {Item::Purachase, "購入"}, {Item::PurchasePrice, "999"},
                                    {Item::Tax2, "5"}, {Item::Price, "5000"}}});
    MoneySettings money;
    const std::vector<int> rows{0, 1};
    // Row 1 adds nothing: with an empty purchase field its 2000 is left out, so only 1000 plus 5%
    // is summed.
    EXPECT_EQ(sumMoney(t, rows, money), 1050);
    ItemNames names;
    // Both rows count toward 2冊 and the sum gets a thousands comma.
    EXPECT_EQ(detailTotalsText(t, rows, sumMoney(t, rows, money), names), "　【本】　2冊　1,050円");
    EXPECT_EQ(detailTotalsText(t, {}, 0, names), "");
    // The status bar cuts only the title: the figures are a part of their own.
    const DetailTotalsText parts = detailTotalsParts(t, {0, 2}, 0, names);
    // With rows of two titles the text shows 本2, the title of the later row.
    EXPECT_EQ(parts.title, "本2");
    EXPECT_EQ(parts.figures, "】　2冊　0円");

    CollectionTotals totals = computeCollectionTotals(takeTotalsSnapshot(t, money));
    EXPECT_EQ(totals.volumes, 3);
    // Row 0 adds 1050 and row 2 its Price 5000, which has no Tax1 rate; row 1 is left out.
    EXPECT_EQ(totals.money, 6050);
    EXPECT_EQ(volumesPanelText(totals, names).whole(), "総冊数 ： 3冊");
    EXPECT_EQ(moneyPanelText(totals, names).figure, "6,050円");

    money.countAll = true;
    money.sumMoney = 24;
    money.taxReckon = "-";
    totals = computeCollectionTotals(takeTotalsSnapshot(t, money));
    // Now only row 2 adds money: its PurchasePrice 999 at Tax2 5, rounded down by -, gives 1048.
    EXPECT_EQ(totals.money, 1048);

    EXPECT_EQ(formatThousands(0), "0");
    EXPECT_EQ(formatThousands(999), "999");
    EXPECT_EQ(formatThousands(1234567), "1,234,567");
    // A negative number keeps its sign before the first group.
    EXPECT_EQ(formatThousands(-1234), "-1,234");
}

TEST(Totals, MoneySettingsRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Setting.ini");
    // With no file the defaults are 22 and rule 4-5.
    EXPECT_EQ(readMoneySettings(IniFile(path)).sumMoney, 22);
    EXPECT_EQ(readMoneySettings(IniFile(path)).taxReckon, "4-5");
    {
        IniFile ini(path);
        writeMoneySettings(ini, {24, true, "1-9"});
        ASSERT_TRUE(ini.save().ok);
    }
    const MoneySettings read = readMoneySettings(IniFile(path));
    EXPECT_EQ(read.sumMoney, 24);
    // taxItem() is one above sumMoney here.
    EXPECT_EQ(read.taxItem(), 25);
    EXPECT_TRUE(read.countAll);
    EXPECT_EQ(read.taxReckon, "1-9");
}
