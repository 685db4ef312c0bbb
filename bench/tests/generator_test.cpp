// The synthetic collections must stay reproducible and must be collections
// the program itself reads back without complaint; otherwise the figures
// measured on them say nothing.

#include "collection_generator.h"

#include "collection/collection_store.h"
#include "collection/comma_text.h"
#include "collection/item_text.h"
#include "entry/product_codes.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillery::bench {
namespace {

// Each test in the suite reads a collection of this many volumes.
constexpr int kVolumes = 3000;

class GeneratedFolder : public ::testing::Test {
protected:
    // The folder is generated once and shared by every test in the suite, then deleted in
    // TearDownTestSuite.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(writeSyntheticDataFolder(s_dir->path(), kVolumes, kDefaultSeed).ok);
    }
    static void TearDownTestSuite() { delete s_dir; }

    static QString file(const char* name) { return QDir(s_dir->path()).filePath(QString::fromLatin1(name)); }

    // Loads through the program's own store; any recorded message fails the test, so the file must
    // load without complaint.
    static RecordTable load()
    {
        test::RecordingMessages messages;
        NullAppHost host;
        CollectionStore store(messages, host);
        store.setCollectionPath(file("BaseData.dat"));
        EXPECT_TRUE(store.LoadCollection());
        EXPECT_TRUE(messages.messages.isEmpty());
        return store.table();
    }

    // Declared inline so the static pointer needs no definition outside the class.
    static inline QTemporaryDir* s_dir = nullptr;
};

TEST_F(GeneratedFolder, SameSeedGivesSameBytesAndAnotherSeedDiffers)
{
    QTemporaryDir again;
    ASSERT_TRUE(writeSyntheticDataFolder(again.path(), kVolumes, kDefaultSeed).ok);
    // The same seed must give byte-identical collection and category files.
    EXPECT_EQ(test::readFile(file("BaseData.dat")), test::readFile(again.filePath(QStringLiteral("BaseData.dat"))));
    EXPECT_EQ(test::readFile(file("Kategorie.dat")), test::readFile(again.filePath(QStringLiteral("Kategorie.dat"))));
    // A different seed must change at least one of the first 50 lines.
    EXPECT_NE(syntheticCollectionLines(50, kDefaultSeed), syntheticCollectionLines(50, kDefaultSeed + 1));
}

TEST_F(GeneratedFolder, IsUtf16WithCrLfAndLoadsEveryVolume)
{
    const QByteArray bytes = test::readFile(file("BaseData.dat"));
    // The file must start with the UTF-16 little-endian byte order mark and end with CR LF in that
    // encoding.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    // Both the count of decoded lines and the count of loaded records must equal kVolumes.
    EXPECT_EQ(splitLines(decodeText(bytes)).size(), kVolumes);
    EXPECT_EQ(load().size(), size_t(kVolumes));
}

TEST_F(GeneratedFolder, CodesCarryValidCheckCharacters)
{
    const RecordTable table = load();
    int isbn13 = 0, isbn10 = 0, jan = 0;
    for (const TBase& r : table) {
        const QString code = r.text(Item::ISBN).toString();
        // Empty codes and codes starting with B are skipped; the rest are sorted by form: length
        // 10, the 978 prefix, or anything else.
        if (code.isEmpty() || code.startsWith(u'B'))
            continue;
        if (code.size() == 10) {
            ++isbn10;
            // Each check expects the function to give back the code unchanged, with the failing
            // code printed.
            EXPECT_EQ(ASINCD(code), code) << qPrintable(code);
        } else if (code.startsWith(u"978")) {
            ++isbn13;
            EXPECT_EQ(ISBNCD(code), code) << qPrintable(code);
        } else {
            ++jan;
            EXPECT_EQ(JANCD(code), code) << qPrintable(code);
        }
    }
    // Each of the three code forms must occur at least once.
    EXPECT_GT(isbn13, 0);
    EXPECT_GT(isbn10, 0);
    EXPECT_GT(jan, 0);
}

// Every kind of value the issue asks for occurs somewhere in the collection.
TEST_F(GeneratedFolder, HoldsTheVarietyOfARealCollection)
{
    const RecordTable table = load();
    QSet<QString> taxes;
    bool fullWidthVolume = false, partialDate = false, multiLineMemo = false, quotedNote = false, userCategory = false,
         marker = false, blankInField = false;
    for (const TBase& r : table) {
        taxes << r.text(Item::Tax1).toString();
        const QStringView volume = r.text(Item::Volume);
        // U+FF10 to U+FF19 are the full-width digits 0 to 9.
        fullWidthVolume |= !volume.isEmpty() && volume[0].unicode() >= 0xFF10 && volume[0].unicode() <= 0xFF19;
        marker |= volume == u"ONLY ONE";
        partialDate |= r.text(Item::FirstM) == u"**" || r.text(Item::FirstD) == u"**";
        multiLineMemo |= r.text(Item::Memo).contains(u"\r\n");
        // U+201D is the right double quotation mark and U+FF0C is the full-width comma.
        quotedNote |= r.text(Item::BaseNote1).contains(u'\u201D') || r.text(Item::DetailsNote1).contains(u'\uFF0C');
        userCategory |= r.text(Item::UKNO) != u"0";
        blankInField |= r.text(Item::SubTitle).contains(u' ');
        EXPECT_FALSE(r.text(Item::Title).isEmpty());
        EXPECT_FALSE(r.text(Item::TitleKana).isEmpty());
    }
    // Exactly seven distinct Tax1 values must occur across the collection.
    EXPECT_EQ(taxes.size(), 7);
    EXPECT_TRUE(fullWidthVolume);
    EXPECT_TRUE(marker);
    EXPECT_TRUE(partialDate);
    EXPECT_TRUE(multiLineMemo);
    EXPECT_TRUE(quotedNote);
    EXPECT_TRUE(userCategory);
    EXPECT_TRUE(blankInField);
}

TEST_F(GeneratedFolder, FirstCategoryDefinitionHasThreeLevels)
{
    const QList<QStringView> lines = splitLines(decodeText(test::readFile(file("Kategorie.dat"))));
    ASSERT_FALSE(lines.isEmpty());
    const QStringList fields = splitCommaText(lines.front());
    ASSERT_EQ(fields.size(), 6);
    // After the first field come 13, 14 and 15, then two empty fields.
    EXPECT_EQ(fields.mid(1), (QStringList{QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QString(), QString()}));
}

}  // namespace
}  // namespace quillery::bench
