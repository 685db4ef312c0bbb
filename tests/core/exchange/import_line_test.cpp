/*
 * Checks how one import line becomes the fields of a collection line. normaliseCurrentLine takes a
 * line in the current format and refuses one shorter than kMinimumLineFields. It returns
 * kLineColumns fields with empty items filled from ImportRules, short months and days padded,
 * blanks trimmed, and commas and quotes made full width. convertVer1Line maps the old layout of 17
 * fields, or a long one such as 37 or 40, onto the item columns, decoding coded states and
 * splitting dates. ClassificationTables is checked for taking names from files key by key over its
 * built-in ones.
 */
#include "entry/classification_codes.h"
#include "exchange/import_line.h"
#include "exchange_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// ImportFields is indexed by column, so an item's value is read through its column.
QString itemOf(const ImportFields& f, int item) { return f.value(columnOfItem(item)); }

struct NormaliseCase {
    const char* name;
    QMap<int, QString> given;
    QMap<int, QString> expected;
};

class NormaliseCurrentLine : public ::testing::TestWithParam<NormaliseCase> {};

// Only the items listed in the case are checked; every other field may hold anything.
TEST_P(NormaliseCurrentLine, CompletesAndCleansTheFields)
{
    const NormaliseCase& c = GetParam();
    const std::optional<ImportFields> f = normaliseCurrentLine(importLine(c.given), ImportRules{});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), kLineColumns);
    for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
        EXPECT_EQ(itemOf(*f, it.key()), it.value()) << "item " << it.key();
}

// Each item already holds a value other than its default, so the case expecting them unchanged
// shows that defaults only fill empty items.
const QMap<int, QString> kFilled = {{Item::Volume, "1"}, {Item::Purachase, "未購入"}, {Item::Tax1, "5"},
                                    {Item::Tax2, "税込5"}, {Item::Read, "未読"}};

// Code "0193" fills Kind and Size only when they are empty, and a code too short to decode gives
// empty names. UKNO is emptied whatever it held. Only one-character months and days are padded:
// "12" and "**" stay as they are, and years and pages are never padded.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseCurrentLine,
    ::testing::Values(
        NormaliseCase{"EmptyItemsTakeMarkerAndEntryDefaults",
                      {{Item::Title, "本"}},
                      {{Item::Volume, "ONLY ONE"}, {Item::Purachase, "購入"}, {Item::Tax1, "0"}, {Item::Tax2, "0"},
                       {Item::Read, "既読"}}},
        NormaliseCase{"FilledItemsStay", kFilled, kFilled},
        NormaliseCase{"ClassificationFillsEmptyKindAndSize",
                      {{Item::KindCD, "0193"}},
                      {{Item::Kind, "日本文学、小説・物語"}, {Item::Size, "文庫"}}},
        NormaliseCase{"ClassificationKeepsGivenKindAndSize",
                      {{Item::KindCD, "0193"}, {Item::Kind, "小説"}, {Item::Size, "B6"}},
                      {{Item::Kind, "小説"}, {Item::Size, "B6"}}},
        NormaliseCase{"ShortCodeGivesWhatItHas", {{Item::KindCD, "X"}}, {{Item::Kind, ""}, {Item::Size, ""}}},
        NormaliseCase{"UserCategoryIsEmptied", {{Item::UKNO, "12"}}, {{Item::UKNO, ""}}},
        NormaliseCase{"OneCharacterMonthsAndDaysArePadded",
                      {{Item::FirstM, "3"}, {Item::FirstD, "7"}, {Item::LendM, "1"}, {Item::ReadEndD, "9"},
                       {Item::Date4M, "2"}, {Item::EditionM, "12"}, {Item::ScheduleD, "**"}, {Item::FirstY, "5"},
                       {Item::Page, "7"}},
                      {{Item::FirstM, "03"}, {Item::FirstD, "07"}, {Item::LendM, "01"}, {Item::ReadEndD, "09"},
                       {Item::Date4M, "02"}, {Item::EditionM, "12"}, {Item::ScheduleD, "**"}, {Item::FirstY, "5"},
                       {Item::Page, "7"}}},
        NormaliseCase{"QuotesCommasAndBlanksAreCleaned",
                      {{Item::Title, "  A,\"B\" "}, {Item::Memo, "\tmemo\t"}},
                      {{Item::Title, "A，”B”"}, {Item::Memo, "memo"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every default comes from the rules: the single-volume marker and the purchase, tax and read
// states fill an empty line.
TEST(NormaliseCurrentLineRules, UseTheDataFolderValues)
{
    ImportRules rules;
    rules.singleVolumeMarker = "単巻";
    rules.entryDefaults.purchase = "その他";
    rules.entryDefaults.tax = "税込5";
    rules.entryDefaults.read = "未読";
    const ImportFields f = *normaliseCurrentLine(importLine({}), rules);
    EXPECT_EQ(itemOf(f, Item::Volume), "単巻");
    EXPECT_EQ(itemOf(f, Item::Purachase), "その他");
    EXPECT_EQ(itemOf(f, Item::Tax2), "税込5");
    EXPECT_EQ(itemOf(f, Item::Read), "未読");
}

// This is the boundary: one field fewer than kMinimumLineFields is refused, and exactly that many
// is accepted.
TEST(NormaliseCurrentLineRules, RefusesALineShorterThanACollectionLine)
{
    EXPECT_FALSE(normaliseCurrentLine(importLine({}, kMinimumLineFields - 1), ImportRules{}));
    EXPECT_TRUE(normaliseCurrentLine(importLine({}, kMinimumLineFields), ImportRules{}));
}

// The first file replaces key X of section Code1 and the third replaces key 01 of section Code3.
// The middle file is never written, so its names stay the built-in ones. For "X193" only the
// readership comes from a file, and the form and subject are the built-in ones. With no files at
// all, a code of unknown characters gives empty names.
TEST(ClassificationTables, FilesOverrideDefaultsKeyByKey)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("Code0.ini"), utf16("[Code1]\r\nX=洋書\r\n"));
    writeFile(dir.filePath("Code2.ini"), utf16("[Code3]\r\n01=特別\r\n"));
    const ClassificationTables t(dir.filePath("Code0.ini"), dir.filePath("Code1.ini"), dir.filePath("Code2.ini"));
    const ClassificationNames x = t.KindCDSet(u"X193");
    EXPECT_EQ(x.readership, "洋書");
    EXPECT_EQ(x.form, "文庫");
    EXPECT_EQ(x.subject, "日本文学、小説・物語");
    EXPECT_EQ(t.KindCDSet(u"0101").subject, "特別");
    EXPECT_EQ(ClassificationTables().KindCDSet(u"0101").subject, "百科事典");
    EXPECT_EQ(ClassificationTables().KindCDSet(u"Y1A9").readership, "");
    EXPECT_EQ(ClassificationTables().KindCDSet(u"Y1A9").subject, "");
}

// A long Ver1 line whose field k holds "vk", with the coded fields set.
QStringList ver1Fields(qsizetype count)
{
    // Field k holds "vk", so an expected "vN" shows which source field ended up in an item.
    QStringList v;
    for (qsizetype k = 0; k < count; ++k)
        v << QStringLiteral("v%1").arg(k);
    return v;
}

// The coded fields: the ISBN is at 20, the purchase code at 22, the read code at 36, dates at 27,
// 29 and 35, and the edition number at 28.
QStringList longVer1()
{
    QStringList v = ver1Fields(37);
    v[20] = "4-10-109205-0";
    v[22] = "1";
    v[27] = "2001/02/03";
    v[28] = "2";
    v[29] = "2002/3/";
    v[30] = "";
    v[35] = "2010/11/12";
    v[36] = "1";
    return v;
}

// The result has kLastItem + 2 fields. Items with no source field, such as Author2 and FrontCover,
// stay empty, and so do fields 68 and 69. "2001/02/03" is split into 2001, 02 and 03, and the
// edition number "2" gets the default edition name, giving "2版".
TEST(Ver1Conversion, LongLineFillsEveryTargetItem)
{
    const ImportFields f = *convertVer1Line(quotedLine(longVer1()), ImportRules{});
    ASSERT_EQ(f.size(), kLastItem + 2);
    const QMap<int, QString> expected = {
        {Item::ISBN, "4-10-109205-0"}, {Item::Title, "v1"}, {Item::TitleKana, "v2"}, {Item::SubTitle, "v19"},
        {Item::Volume, "v18"}, {Item::Author1, "v3"}, {Item::Author1Kana, "v4"}, {Item::Author2, ""},
        {Item::OtherAuthor, "v5"}, {Item::KindCD, "v6"}, {Item::Kind, "v7"}, {Item::Publication, "v9"},
        {Item::Labels, "v10"}, {Item::Series, "v11"}, {Item::Size, "v8"}, {Item::Link, "v32"},
        {Item::BaseNote1, "v15"}, {Item::BaseNote2, "v16"}, {Item::Purachase, "購入"}, {Item::Price, "v23"},
        {Item::Tax1, "v24"}, {Item::PurchasePrice, "v25"}, {Item::Tax2, "v26"}, {Item::FirstY, "2001"},
        {Item::FirstM, "02"}, {Item::FirstD, "03"}, {Item::Edition, "2版"}, {Item::EditionY, "2002"},
        {Item::EditionM, "3/"}, {Item::EditionD, ""}, {Item::ScheduleY, ""}, {Item::Page, "v21"},
        {Item::Memo, "v31"}, {Item::FrontCover, ""}, {Item::DetailsNote1, "v33"}, {Item::DetailsNote2, "v34"},
        {Item::UKNO, ""}, {Item::Read, "既読"}, {Item::Date1Y, "2010"}, {Item::Date1M, "11"},
        {Item::Date1D, "12"}, {Item::OtherNote1, ""}, {Item::OtherNote3, "v13"}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(itemOf(f, it.key()), it.value()) << "item " << it.key();
    EXPECT_EQ(f[68], "");
    EXPECT_EQ(f[69], "");
}

// "1" and "0" decode to the two purchase states and the two read states. Any other purchase code,
// including an empty one, gives "その他", and any other read code gives "未読".
TEST(Ver1Conversion, CodedPurchaseAndReadStates)
{
    const struct {
        const char* purchase;
        const char* read;
        const char* purchaseText;
        const char* readText;
    } cases[] = {{"1", "1", "購入", "既読"}, {"0", "0", "未購入", "未読"}, {"2", "", "その他", "未読"},
                 {"", "x", "その他", "未読"}};
    for (const auto& c : cases) {
        QStringList v = longVer1();
        v[22] = c.purchase;
        v[36] = c.read;
        const ImportFields f = *convertVer1Line(quotedLine(v), ImportRules{});
        EXPECT_EQ(itemOf(f, Item::Purachase), QString::fromUtf8(c.purchaseText)) << c.purchase;
        EXPECT_EQ(itemOf(f, Item::Read), QString::fromUtf8(c.readText)) << c.read;
    }
}

// The edition name comes from the rules, so edition "2" becomes "2刷".
TEST(Ver1Conversion, EditionTakesTheFolderEditionName)
{
    ImportRules rules;
    rules.editionName = "刷";
    EXPECT_EQ(itemOf(*convertVer1Line(quotedLine(longVer1()), rules), Item::Edition), "2刷");
}

// A 17-field line fills only the items its fields map to. ISBN, Volume, Edition, Link and both
// states stay empty, where a long line would get defaults for them. The title is still trimmed and
// its comma and quotes made full width.
TEST(Ver1Conversion, ShortLineCarriesOnlyTheFirstSeventeenFields)
{
    QStringList v = ver1Fields(17);
    v[1] = " 題名,\"副\" ";
    const ImportFields f = *convertVer1Line(quotedLine(v), ImportRules{});
    ASSERT_EQ(f.size(), kLastItem + 2);
    EXPECT_EQ(itemOf(f, Item::Title), "題名，”副”");
    EXPECT_EQ(itemOf(f, Item::BaseNote2), "v16");
    EXPECT_EQ(itemOf(f, Item::Size), "v8");
    for (int item : {Item::ISBN, Item::Volume, Item::Purachase, Item::Read, Item::Edition, Item::OtherNote3,
                     Item::Link})
        EXPECT_EQ(itemOf(f, item), "") << "item " << item;
}

// Only lengths that fit a layout are converted: 16, 18 and 36 fail, and 40 works, so fields past
// the long layout are allowed.
TEST(Ver1Conversion, LineTooShortForItsLayoutFails)
{
    EXPECT_FALSE(convertVer1Line(quotedLine(ver1Fields(16)), ImportRules{}));
    EXPECT_FALSE(convertVer1Line(quotedLine(ver1Fields(18)), ImportRules{}));
    EXPECT_FALSE(convertVer1Line(quotedLine(ver1Fields(36)), ImportRules{}));
    EXPECT_TRUE(convertVer1Line(quotedLine(ver1Fields(40)), ImportRules{}));
}

}  // namespace
