// The pocket catalogue's questions over a small collection file: owned
// codes in all their forms, searches by words, series with their gaps.

#include "pocket/pocket_json.h"
#include "pocket/pocket_queries.h"
#include "support/collection_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Each test gets a fresh temporary folder holding a ten-record collection file, loaded into a
// read-only catalogue. The record numbers in every expectation are positions in the list SetUp
// writes.
class PocketQueriesTest : public ::testing::Test {
protected:
    // If the file cannot be written or loaded, the ASSERTs end SetUp with a fatal failure, so the
    // test body never runs against a null catalogue.
    void SetUp() override
    {
        // The file lives inside dir, so it goes away with the temporary folder when the fixture is
        // destroyed.
        path = QDir(dir.path()).filePath("BaseData.dat");
        // The order of these lines fixes the record numbers. 0 holds an ISBN-13 with hyphens, and
        // 1 to 5 are one series whose volume labels take mixed forms (1, 第4巻, full-width ３, 別巻,
        // 7). 6 and 7 hold one book under both code forms, 8 has an X check character, and 9 holds
        // a code that is no ISBN along with a series containing ß.
        ASSERT_TRUE(writeCollectionFile(
            path, {
                      // 0: stored as ISBN-13 with hyphens
                      lineWith({{Item::ISBN, "978-4-10-101001-4"}, {Item::Title, "坊っちゃん"},
                                {Item::TitleKana, "ボッチャン"}, {Item::Author1, "夏目 漱石"}}),
                      // 1: stored as ISBN-10
                      lineWith({{Item::ISBN, "4061820265"}, {Item::Title, "銀河の歌"}, {Item::Volume, "1"},
                                {Item::Series, "銀河シリーズ"}, {Item::Author1, "Alice Smith"}}),
                      lineWith({{Item::ISBN, "9784088821238"}, {Item::Title, "銀河の歌"}, {Item::Volume, "第4巻"},
                                {Item::Series, "銀河シリーズ"}}),
                      lineWith({{Item::Title, "銀河の歌"}, {Item::Volume, "３"}, {Item::Series, "銀河シリーズ"}}),
                      lineWith({{Item::Title, "銀河の歌"}, {Item::Volume, "別巻"}, {Item::Series, "銀河シリーズ"}}),
                      lineWith({{Item::Title, "銀河の歌"}, {Item::Volume, "7"}, {Item::Series, "銀河シリーズ"}}),
                      // 6: the same book registered twice, once by each code
                      lineWith({{Item::ISBN, "4-15-120034-7"}, {Item::Title, "星"}}),
                      lineWith({{Item::ISBN, "9784151200342"}, {Item::Title, "星"}}),
                      lineWith({{Item::ISBN, "9784061800069"}, {Item::Title, "エックス"}}),
                      lineWith({{Item::ISBN, "B00TEST123"}, {Item::Title, "記事"}, {Item::Series, "Straße"}}),
                  }));
        // load signals failure by returning a null pointer and writes the reason into error, which
        // the ASSERT streams into its failure message.
        QString error;
        catalogue = PocketCatalogue::load(path, &error);
        ASSERT_TRUE(catalogue) << error.toStdString();
    }

    // Declared before path and catalogue, so the folder exists before SetUp runs and outlives the
    // catalogue that read from it.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<const PocketCatalogue> catalogue;
};

// One row of the owned-code table: the text as typed, the normalised code ownedPocket should
// report, whether that code passes as valid, and the record numbers that hold it, in record order.
struct OwnedCase {
    const char* typed;
    const char* code;
    bool valid;
    QList<int> records;
};

}  // namespace

TEST_F(PocketQueriesTest, OwnedTakesEachFormOfACodeAsOne)
{
    // Hyphens, blanks and either code length reduce to the same ISBN-13 digits when the check
    // digit holds; for example, 4101010013 becomes 9784101010014 and finds record 0, which is
    // stored with hyphens. A code that fails its check is reported as typed with valid false.
    // B00TEST123 is not valid, yet it still finds record 9 by its stored text. The 26-digit
    // reading keeps its leading 13 digits.
    const OwnedCase cases[] = {
        {"9784101010014", "9784101010014", true, {0}},
        {"978-4-10-101001-4", "9784101010014", true, {0}},
        {"4101010013", "9784101010014", true, {0}},      // ISBN-10 of a volume stored as ISBN-13
        {"4-10-101001-3", "9784101010014", true, {0}},
        {" 978 4101010014 ", "9784101010014", true, {0}},
        {"9784061820265", "9784061820265", true, {1}},   // ISBN-13 of a volume stored as ISBN-10
        {"4151200347", "9784151200342", true, {6, 7}},
        {"9784151200342", "9784151200342", true, {6, 7}},
        {"97841512003421920979007000", "9784151200342", true, {6, 7}},  // a book's two bar codes read as one
        {"9784101010015", "9784101010015", false, {}},  // wrong check digit: not owned, not valid
        {"4101010014", "4101010014", false, {}},
        {"9784000000001", "9784000000001", false, {}},
        {"406180006X", "9784061800069", true, {8}},  // an ISBN-10 whose check character is X
        {"4-06-180006-x", "9784061800069", true, {8}},
        {"B00TEST123", "B00TEST123", false, {9}},
        {"0", "0", false, {}},
    };
    // The typed text is streamed into each failure so that a failing row can be told apart from
    // the others.
    for (const OwnedCase& c : cases) {
        const PocketOwnedResult owned = ownedPocket(*catalogue, QString::fromUtf8(c.typed));
        EXPECT_EQ(owned.code, QString::fromUtf8(c.code)) << c.typed;
        EXPECT_EQ(owned.valid, c.valid) << c.typed;
        EXPECT_EQ(owned.records, c.records) << c.typed;
    }
}

TEST_F(PocketQueriesTest, SearchNeedsEveryWordInTitleReadingAuthorsOrSeries)
{
    // The default limit is larger than the catalogue, so records lists every hit in record order.
    auto found = [&](const QString& q, int limit = 200) { return searchPocket(*catalogue, q, limit).records; };
    EXPECT_EQ(found("ボッチャン"), std::vector<int>{0});
    EXPECT_EQ(found("夏目　坊っちゃん"), std::vector<int>{0});  // full-width blank between words
    EXPECT_EQ(found("alice"), std::vector<int>{1});            // letter case aside
    // Word order does not matter: every record from 1 to 5 has 銀河 in its title and シリーズ in its
    // series.
    EXPECT_EQ(found("シリーズ 銀河"), (std::vector<int>{1, 2, 3, 4, 5}));
    // A record must hold every word, and no record holds both of these.
    EXPECT_EQ(found("銀河 坊っちゃん"), std::vector<int>{});
    // A query of blanks only has no words, so it finds nothing rather than everything.
    EXPECT_EQ(found("   "), std::vector<int>{});
    // Codes, publishers and notes are not searched.
    EXPECT_EQ(found("9784101010014"), std::vector<int>{});
    // Words never run from one field into the next, nor into the next volume.
    EXPECT_EQ(found("んボ"), std::vector<int>{});
    // ズ銀 would only match if a series ending in ズ ran on into a title beginning with 銀.
    EXPECT_EQ(found("ズ銀"), std::vector<int>{});
    // Upper-cased in full: "ß" is "SS".
    EXPECT_EQ(found("strasse"), std::vector<int>{9});
    // The query is upper-cased in full as well, so STRAßE meets STRASSE, and 記事 must also be found
    // in the same record's title.
    EXPECT_EQ(found("STRAßE 記事"), std::vector<int>{9});
    // With a limit of 2, total still counts all five matches, while records keeps only the first
    // two in record order.
    const PocketSearchResult limited = searchPocket(*catalogue, QStringLiteral("銀河"), 2);
    EXPECT_EQ(limited.total, 5);
    EXPECT_EQ(limited.records, (std::vector<int>{1, 2}));
}

TEST_F(PocketQueriesTest, SeriesInVolumeOrderWithTheMissingNumbers)
{
    // The blanks around the name are trimmed before matching.
    const PocketSeriesResult series = seriesPocket(*catalogue, QStringLiteral(" 銀河シリーズ "));
    EXPECT_EQ(series.records, (std::vector<int>{1, 3, 2, 5, 4}));  // 1, ３, 第4巻, 7, then 別巻
    // The gaps are the numbers from the lowest volume to the highest (1 to 7) that no record
    // holds, given as text. 別巻 has no number, so it adds no gap.
    EXPECT_EQ(series.gaps, (QStringList{"2", "5", "6"}));
    // A title stands for its volumes too.
    EXPECT_EQ(seriesPocket(*catalogue, QStringLiteral("星")).records, (std::vector<int>{6, 7}));
    // Two records of one title without volume numbers give no range to search, so there are no
    // gaps.
    EXPECT_TRUE(seriesPocket(*catalogue, QStringLiteral("星")).gaps.isEmpty());
    // An empty name selects nothing, not every record that lacks a series.
    EXPECT_TRUE(seriesPocket(*catalogue, QStringLiteral("")).records.empty());
}

// Full-width digits count as digits (第１２巻 gives 12), only the first run is read (3-4 gives 3), and
// text with no digit gives -1.
TEST(PocketVolumeNumber, FirstRunOfDigits)
{
    EXPECT_EQ(volumeNumber(u"12"), 12);
    EXPECT_EQ(volumeNumber(u"第１２巻"), 12);
    EXPECT_EQ(volumeNumber(u"上"), -1);
    EXPECT_EQ(volumeNumber(u"3-4"), 3);
    EXPECT_EQ(volumeNumber(u""), -1);
}

// Volumes 1 and 999999999 would leave almost a billion missing numbers; the list stops at exactly
// kMaxSeriesGaps entries instead.
TEST(PocketSeriesGaps, AreCappedForFarApartNumbers)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("BaseData.dat");
    ASSERT_TRUE(writeCollectionFile(path, {lineWith({{Item::Title, "T"}, {Item::Volume, "1"}}),
                                           lineWith({{Item::Title, "T"}, {Item::Volume, "999999999"}})}));
    QString error;
    const auto catalogue = PocketCatalogue::load(path, &error);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(seriesPocket(*catalogue, QStringLiteral("T")).gaps.size(), kMaxSeriesGaps);
}

// A file that does not exist loads as an empty catalogue, not an error. A line that cannot be
// parsed fails the whole load, and the message names the file's path.
TEST(PocketCatalogueLoad, MissingFileIsEmptyAndUnreadableLineIsAnError)
{
    QTemporaryDir dir;
    QString error;
    const auto empty = PocketCatalogue::load(QDir(dir.path()).filePath("BaseData.dat"), &error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->table().empty());
    const QString bad = QDir(dir.path()).filePath("bad.dat");
    ASSERT_TRUE(writeCollectionFile(bad, {QStringLiteral("not,a,record")}));
    EXPECT_FALSE(PocketCatalogue::load(bad, &error));
    EXPECT_TRUE(error.contains(bad)) << error.toStdString();
}

// Values enter the JSON as stored, with markup left as it is. The three first-publication parts
// join with slashes and keep their ** placeholders, and a record with none of them gives an empty
// string rather than two slashes.
TEST(PocketVolumeJson, ValuesAsStoredAndCoverAddressOnlyWhenThereIsOne)
{
    TBase volume;
    volume.setText(Item::Title, u"<b>\"題\"</b>");
    volume.setText(Item::FirstY, u"2020");
    volume.setText(Item::FirstM, u"05");
    volume.setText(Item::FirstD, u"**");
    volume.setText(Item::Read, u"既読");
    const QJsonObject json = pocketVolumeJson(volume, 12, true);
    EXPECT_EQ(json["record"].toInt(), 12);
    EXPECT_EQ(json["title"].toString(), QString::fromUtf8("<b>\"題\"</b>"));
    EXPECT_EQ(json["published"].toString(), "2020/05/**");
    EXPECT_EQ(json["read"].toString(), QString::fromUtf8("既読"));
    EXPECT_EQ(json["cover"].toString(), "/cover/12");
    // Without the cover flag, cover is null instead of an address.
    EXPECT_TRUE(pocketVolumeJson(volume, 12, false)["cover"].isNull());
    EXPECT_EQ(pocketVolumeJson(TBase(), 0, false)["published"].toString(), "");
}
