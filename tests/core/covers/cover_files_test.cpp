// The entry form's cover file operations: adopting a dropped picture,
// forgetting cached covers, the file a double click opens, keeping the
// cover on a disk of the user's choosing, and the caption.

#include "covers/cover_files.h"
#include "covers/entry_cover.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

// Each test runs in a fresh temporary root. The fixture only fills in the folder paths and makes
// the data folder, so the image cache and any other directory appear only when put() writes into
// them. The placeholder path names no file.
class CoverFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash lets cached() build a cache path by plain concatenation:
        // cached("4001.jpg") gives root/ImageCache/4001.jpg.
        folders.imageCache = root.filePath(QStringLiteral("ImageCache")) + u'/';
        folders.placeholder = root.filePath(QStringLiteral("temp/noimage.jpg"));
        folders.dataFolder = root.filePath(QStringLiteral("data"));
        QDir().mkpath(folders.dataFolder);
    }
    QString cached(const QString& name) const { return folders.imageCache + name; }
    // Makes the parent folders first, so the same helper can write into the cache or into a nested
    // source such as scan/ or kept/.
    void put(const QString& path, const QByteArray& bytes = "image")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        test::writeFile(path, bytes);
    }

    QTemporaryDir root;
    CoverFolders folders;
};

// Dropping scan/表紙.PNG for code 4001: the copy takes the code as its base name and keeps the
// dropped file's extension with its case, giving 4001.PNG. The other 4001 files are removed and
// the source stays where it was.
TEST_F(CoverFilesTest, ADroppedFileReplacesEveryCachedCoverOfTheCode)
{
    for (const char* name : {"4001.jpg", "4001.gif", "4001.pdf", "4002.jpg"})
        put(cached(QString::fromUtf8(name)));
    const QString dropped = root.filePath(QStringLiteral("scan/表紙.PNG"));
    put(dropped, "new picture");

    const AdoptedCover adopted = adoptCoverFile(folders.imageCache, u"4001", dropped);
    ASSERT_TRUE(adopted.ok) << adopted.error.toStdString();
    EXPECT_EQ(adopted.path, cached(QStringLiteral("4001.PNG")));
    EXPECT_EQ(test::readFile(adopted.path), QByteArray("new picture"));
    for (const char* gone : {"4001.jpg", "4001.gif", "4001.pdf"})
        EXPECT_FALSE(QFile::exists(cached(QString::fromUtf8(gone)))) << gone;
    EXPECT_TRUE(QFile::exists(cached(QStringLiteral("4002.jpg"))));  // another volume's cover stays
    EXPECT_TRUE(QFile::exists(dropped));                              // a copy, not a move
}

// A missing source fails with its name in the error and leaves the existing 4001.jpg alone. The
// code ../x would land at root/x.jpg, one level above the cache, so it must be refused before
// anything is written.
TEST_F(CoverFilesTest, ADropThatCannotBeTakenOverChangesNothing)
{
    put(cached(QStringLiteral("4001.jpg")));
    AdoptedCover missing = adoptCoverFile(folders.imageCache, u"4001", root.filePath(QStringLiteral("none.jpg")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.jpg")));
    EXPECT_TRUE(QFile::exists(cached(QStringLiteral("4001.jpg"))));

    const QString dropped = root.filePath(QStringLiteral("a.jpg"));
    put(dropped);
    EXPECT_FALSE(adoptCoverFile(folders.imageCache, u"../x", dropped).ok);
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("x.jpg"))));
}

// Code 5001 with an address ending in .png removes the jpeg, bmp and png copies but leaves the
// webp one. So removal goes by a set of extensions, not by every file that starts with the code.
TEST_F(CoverFilesTest, ForgettingRemovesTheCacheFilesAndTheAddressesOwn)
{
    for (const char* name : {"5001.jpeg", "5001.bmp", "5001.png", "5001.webp"})
        put(cached(QString::fromUtf8(name)));
    forgetCachedCovers(folders.imageCache, u"5001", u"http://shop.example/5001.png");
    EXPECT_FALSE(QFile::exists(cached(QStringLiteral("5001.jpeg"))));
    EXPECT_FALSE(QFile::exists(cached(QStringLiteral("5001.bmp"))));
    EXPECT_FALSE(QFile::exists(cached(QStringLiteral("5001.png"))));
    EXPECT_TRUE(QFile::exists(cached(QStringLiteral("5001.webp"))));
}

// 6001 has both .jpg and .pdf cached, and the .pdf wins as the last one found. 9999 falls back to
// covers/a.jpg, resolved under the data folder. A missing file, an http address and an empty code
// all give the placeholder path.
TEST_F(CoverFilesTest, TheLastCachedCoverFoundIsOpened)
{
    const QString local = folders.dataFolder + QStringLiteral("/covers/a.jpg");
    put(local);
    put(cached(QStringLiteral("6001.jpg")));
    put(cached(QStringLiteral("6001.pdf")));
    struct Case {
        const char* code;
        const char* location;
        QString expected;
    } cases[] = {
        {"6001", "covers/a.jpg", cached(QStringLiteral("6001.pdf"))},  // pdf is looked for last
        {"9999", "covers/a.jpg", local},
        {"9999", "covers/missing.jpg", folders.placeholder},
        {"9999", "http://shop.example/a.jpg", folders.placeholder},
        {"", "", folders.placeholder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coverFileToOpen(folders, QString::fromUtf8(c.code), QString::fromUtf8(c.location)), c.expected)
            << c.code << " " << c.location;
}

TEST_F(CoverFilesTest, SavingToDiskMovesTheCachedCoverOverTheChosenFile)
{
    put(cached(QStringLiteral("7001.jpg")), "cached");
    const QString chosen = root.filePath(QStringLiteral("kept/7001.jpg"));
    put(chosen, "old");
    int fetched = 0;
    // The comma operator counts each call and still returns true, so a count of zero afterwards
    // shows the cached file was used without any download.
    const CoverFetch fetch = [&](const QString&, const QString&) { return ++fetched, true; };

    const SavedCover saved = saveCoverToDisk(folders.imageCache, u"7001", u"http://shop.example/x/7001.jpg", chosen, fetch);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(test::readFile(chosen), QByteArray("cached"));
    EXPECT_FALSE(QFile::exists(cached(QStringLiteral("7001.jpg"))));
    EXPECT_EQ(fetched, 0);
    // Saving the cached file onto itself keeps it.
    put(cached(QStringLiteral("7001.jpg")), "cached");
    EXPECT_TRUE(saveCoverToDisk(folders.imageCache, u"7001", u"http://a/7001.jpg", cached(QStringLiteral("7001.jpg")), fetch).ok);
    EXPECT_EQ(test::readFile(cached(QStringLiteral("7001.jpg"))), QByteArray("cached"));
}

// With nothing cached for 7002, the address goes to the fetch callback. A callback that reports
// success but writes nothing, or one that cannot start, fails with the chosen path in the error
// and the old file kept.
TEST_F(CoverFilesTest, SavingToDiskDownloadsWhenNothingIsCachedAndKeepsTheOldFileOnFailure)
{
    const QString chosen = root.filePath(QStringLiteral("kept/a.gif"));
    put(chosen, "old");
    QString asked;
    const CoverFetch answers = [&](const QString& address, const QString& target) {
        asked = address;
        test::writeFile(target, "fetched");
        return true;
    };
    ASSERT_TRUE(saveCoverToDisk(folders.imageCache, u"7002", u"http://shop.example/a.gif", chosen, answers).ok);
    EXPECT_EQ(asked, QStringLiteral("http://shop.example/a.gif"));
    EXPECT_EQ(test::readFile(chosen), QByteArray("fetched"));

    put(chosen, "old");
    const CoverFetch nothing = [](const QString&, const QString&) { return true; };
    const CoverFetch unstartable = [](const QString&, const QString&) { return false; };
    for (const CoverFetch& fetch : {nothing, unstartable}) {
        const SavedCover saved = saveCoverToDisk(folders.imageCache, u"7002", u"http://shop.example/a.gif", chosen, fetch);
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.error.contains(chosen));
        EXPECT_EQ(test::readFile(chosen), QByteArray("old"));
    }
    // Only a.gif remains in kept/, so no download, good or failed, leaves another file beside the
    // chosen one.
    EXPECT_EQ(QDir(root.filePath(QStringLiteral("kept"))).entryList(QDir::Files), QStringList{QStringLiteral("a.gif")});
    // A local cover has no address to fetch.
    EXPECT_FALSE(saveCoverToDisk(folders.imageCache, u"7002", u"/covers/a.gif", chosen, answers).ok);
}

// The caption joins the title, a space, the volume and its unit, unless the volume is empty or
// equals the single-volume marker. proposedCoverFileName takes the extension from the address's
// last segment, so the dot in the b.c folder is ignored.
TEST(EntryCoverCaption, VolumeFollowsTheTitleUnlessSingle)
{
    EXPECT_EQ(entryCoverCaption(u"星の本", u"2", u"巻", u"ONLY ONE"), QStringLiteral("星の本 2巻"));
    EXPECT_EQ(entryCoverCaption(u"星の本", u"ONLY ONE", u"巻", u"ONLY ONE"), QStringLiteral("星の本"));
    EXPECT_EQ(entryCoverCaption(u"星の本", u"", u"巻", u"ONLY ONE"), QStringLiteral("星の本"));
    EXPECT_EQ(proposedCoverFileName(u"7001", u"http://a/b.c/x.jpeg"), QStringLiteral("7001.jpeg"));
}

}  // namespace
