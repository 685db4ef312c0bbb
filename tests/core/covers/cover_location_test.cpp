// Where a volume's cover comes from: the image cache first, then the stored
// location (file or address), else the placeholder; pages and thumbnails
// differ in PDF handling and in where a missing extension looks.

#include "covers/cover_download.h"
#include "covers/cover_location.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include "app/stop_flag.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

class CoverLocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        folders.imageCache = root.filePath(QStringLiteral("ImageCache")) + u'/';
        folders.placeholder = root.filePath(QStringLiteral("temp/noimage.jpg"));
        folders.dataFolder = root.filePath(QStringLiteral("data"));
        QDir().mkpath(folders.imageCache);
        QDir().mkpath(folders.dataFolder + QStringLiteral("/covers"));
        QDir().mkpath(root.filePath(QStringLiteral("temp")));
        touch(folders.placeholder);
    }

    QString path(const QString& relative) const { return root.filePath(relative); }
    void touch(const QString& file) { test::writeFile(file, "image"); }
    void cache(const QString& name) { touch(folders.imageCache + name); }

    QTemporaryDir root;
    CoverFolders folders;
};

// Fetching is not expected: any call is a failure of the rule.
const CoverFetch kNoFetch = [](const QString& address, const QString&) {
    ADD_FAILURE() << "unexpected download of " << address.toStdString();
    return false;
};

TEST_F(CoverLocationTest, PageLocationFollowsCacheThenStoredPathThenPlaceholder)
{
    cache(QStringLiteral("4001.gif"));
    cache(QStringLiteral("4002.jpg"));
    cache(QStringLiteral("4002.jpeg"));
    cache(QStringLiteral("4003.pdf"));
    cache(QStringLiteral("4004.JPG"));
    const QString data = folders.dataFolder;
    struct Case {
        const char* code;
        const char* stored;
        QString expected;
    } cases[] = {
        {"9999", "", folders.placeholder},
        {"4001", "", folders.imageCache + QStringLiteral("4001.gif")},
        {"4001", "http://shop.example/4001.jpg", folders.imageCache + QStringLiteral("4001.gif")},
        {"4002", "", folders.imageCache + QStringLiteral("4002.jpeg")},  // jpeg is tried before jpg
        {"4004", "", folders.imageCache + QStringLiteral("4004.JPG")},   // carried over from Windows
        {"4003", "", folders.placeholder},                                // the pages never look for PDFs
        {"9999", "covers/a.jpg", data + QStringLiteral("/covers/a.jpg")},
        {"9999", "covers\\a.jpg", data + QStringLiteral("/covers/a.jpg")},
        {"9999", "/srv/covers/a.jpg", QStringLiteral("/srv/covers/a.jpg")},
        {"9999", "C:\\covers\\a.jpg", QStringLiteral("C:\\covers\\a.jpg")},
        {"9999", "http://shop.example/a.jpg", QStringLiteral("http://shop.example/a.jpg")},
        {"9999", "https://shop.example/a.jpg", QStringLiteral("https://shop.example/a.jpg")},
        {"9999", "/srv/covers/a.pdf", folders.placeholder},
        {"9999", "covers/A.PDF", folders.placeholder},
        {"", "", folders.placeholder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageCoverLocation(folders, QString::fromUtf8(c.code), QString::fromUtf8(c.stored), CoverPage::Preview),
                  c.expected)
            << c.code << " " << c.stored;
}

TEST_F(CoverLocationTest, UserPageLocationIsRelativeToTheDisplayFile)
{
    cache(QStringLiteral("4001.bmp"));
    const QString display = path(QStringLiteral("pages"));
    EXPECT_EQ(pageCoverLocation(folders, u"4001", u"", CoverPage::UserPage, display),
              QStringLiteral("../ImageCache/4001.bmp"));
    EXPECT_EQ(pageCoverLocation(folders, u"9999", u"covers\\b.jpg", CoverPage::UserPage, display),
              QStringLiteral("../data/covers/b.jpg"));
    EXPECT_EQ(pageCoverLocation(folders, u"9999", u"", CoverPage::UserPage, display),
              QStringLiteral("../temp/noimage.jpg"));
    EXPECT_EQ(pageCoverLocation(folders, u"9999", u"http://shop.example/a.jpg", CoverPage::UserPage, display),
              QStringLiteral("http://shop.example/a.jpg"));
    EXPECT_EQ(pageCoverLocation(folders, u"9999", u"covers/a.pdf", CoverPage::UserPage, display), folders.placeholder);
}

TEST_F(CoverLocationTest, CodesThatCannotNameACacheFileUseNone)
{
    // A code is outside input: it must not reach outside the cache, and
    // volumes without a code must not share one cached cover.
    touch(path(QStringLiteral("secret.jpg")));
    cache(QStringLiteral(".jpg"));
    for (const char* code : {"", ".", "..", "../secret", "a/b", "a\\b"}) {
        EXPECT_TRUE(coverCacheBase(folders.imageCache, QString::fromUtf8(code)).isEmpty()) << code;
        EXPECT_EQ(pageCoverLocation(folders, QString::fromUtf8(code), u"", CoverPage::Preview), folders.placeholder)
            << code;
        EXPECT_EQ(locateThumbnailImage(folders, QString::fromUtf8(code), u"", kNoFetch), folders.placeholder) << code;
    }
}

TEST_F(CoverLocationTest, ThumbnailImageRules)
{
    cache(QStringLiteral("5001.png"));
    cache(QStringLiteral("5002.pdf"));
    cache(QStringLiteral("5003.gif"));
    cache(QStringLiteral("5003.bmp"));
    touch(folders.dataFolder + QStringLiteral("/covers/c.jpg"));
    touch(path(QStringLiteral("elsewhere.bmp")));
    const QString data = folders.dataFolder;
    struct Case {
        const char* code;
        const char* stored;
        QString expected;
    } cases[] = {
        // the cached file with the stored location's extension
        {"5001", "http://shop.example/5001.png", folders.imageCache + QStringLiteral("5001.png")},
        {"5001", "/nowhere/x.png", folders.imageCache + QStringLiteral("5001.png")},
        // no extension: the cache in the order jpeg, jpg, gif, bmp, pdf
        {"5002", "", folders.imageCache + QStringLiteral("5002.pdf")},
        {"5003", "", folders.imageCache + QStringLiteral("5003.gif")},
        {"5003", "cover.", folders.imageCache + QStringLiteral("5003.gif")},
        {"5001", "", folders.placeholder},  // png is not among them
        // a file: used when it exists, relative to the data folder
        {"9999", "covers/c.jpg", data + QStringLiteral("/covers/c.jpg")},
        {"9999", "covers\\c.jpg", data + QStringLiteral("/covers/c.jpg")},
        {"9999", "covers/missing.jpg", folders.placeholder},
        {"9999", "", folders.placeholder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(locateThumbnailImage(folders, QString::fromUtf8(c.code), QString::fromUtf8(c.stored), kNoFetch),
                  c.expected)
            << c.code << " " << c.stored;
    EXPECT_EQ(locateThumbnailImage(folders, u"9999", path(QStringLiteral("elsewhere.bmp")), kNoFetch),
              path(QStringLiteral("elsewhere.bmp")));
}

TEST_F(CoverLocationTest, AddressesAreFetchedIntoTheCacheUnderTheCode)
{
    QDir(folders.imageCache).removeRecursively();  // made when first needed
    QStringList asked;
    const CoverFetch fetch = [&](const QString& address, const QString& target) {
        asked << address + u'>' + target;
        test::writeFile(target, "GIF89a....");
        return true;
    };
    EXPECT_EQ(locateThumbnailImage(folders, u"6001", u"http://shop.example/img/6001.gif", fetch),
              folders.imageCache + QStringLiteral("6001.gif"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("http://shop.example/img/6001.gif>") + folders.imageCache + QStringLiteral("6001.gif"));
    // The next pass finds it in the cache.
    EXPECT_EQ(locateThumbnailImage(folders, u"6001", u"http://shop.example/img/6001.gif", kNoFetch),
              folders.imageCache + QStringLiteral("6001.gif"));
}

TEST_F(CoverLocationTest, FailedFetchesGiveThePlaceholderAndLeaveNothing)
{
    const QString target = folders.imageCache + QStringLiteral("7001.jpg");
    const CoverFetch cannotStart = [](const QString&, const QString&) { return false; };
    const CoverFetch emptyFile = [](const QString&, const QString& t) {
        test::writeFile(t, "");
        return true;
    };
    const CoverFetch nothing = [](const QString&, const QString&) { return true; };
    for (const CoverFetch& fetch : {cannotStart, emptyFile, nothing}) {
        EXPECT_EQ(locateThumbnailImage(folders, u"7001", u"http://shop.example/7001.jpg", fetch), folders.placeholder);
        EXPECT_FALSE(QFile::exists(target));
    }
    // An address whose "extension" holds a path cannot name a cache file.
    EXPECT_EQ(locateThumbnailImage(folders, u"7001", u"http://shop.example/covers/7001", kNoFetch),
              folders.placeholder);
}

class CoverDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        processStopFlag().clear();
        direct.Proxy = true;  // on without an address: direct
        target = dir.filePath(QStringLiteral("8001.jpg"));
    }
    void TearDown() override { processStopFlag().clear(); }

    test::LocalHttpServer server;
    ProxySet direct;
    QTemporaryDir dir;
    QString target;
    StopFlag passStop;  // the thumbnail pass's own flag
};

TEST_F(CoverDownloadTest, SavesTheWholeBody)
{
    server.route(QStringLiteral("/8001.jpg"), {200, QByteArray("\xFF\xD8jpeg body"), -1});
    EXPECT_TRUE(fetchCoverImage(direct, server.url(QStringLiteral("/8001.jpg")), target, passStop));
    EXPECT_EQ(test::readFile(target), QByteArray("\xFF\xD8jpeg body"));
    EXPECT_FALSE(passStop.isSet());
}

TEST_F(CoverDownloadTest, AMissingAddressKeepsNoFileAndStopsThePassOnly)
{
    test::writeFile(target, "old");
    EXPECT_TRUE(fetchCoverImage(direct, server.url(QStringLiteral("/none.jpg")), target, passStop));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(passStop.isSet());
    // A lookup running meanwhile goes on.
    EXPECT_FALSE(processStopFlag().isSet());
}

TEST_F(CoverDownloadTest, ACoverStillArrivingAfterTheWaitIsGivenUpWithoutStoppingThePass)
{
    // A stalled server would otherwise hold the row for the full time-out.
    server.route(QStringLiteral("/slow.jpg"), {200, QByteArray(64, 'x'), 8});
    EXPECT_TRUE(fetchCoverImage(direct, server.url(QStringLiteral("/slow.jpg")), target, passStop, 300));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(passStop.isSet());
}

TEST_F(CoverDownloadTest, OnlyThePassStopEndsItsDownload)
{
    server.route(QStringLiteral("/8001.jpg"), {200, QByteArray("\xFF\xD8jpeg body"), -1});
    server.route(QStringLiteral("/slow.jpg"), {200, QByteArray(64, 'x'), 0});
    // A Stop left by a lookup or a bulk run does not touch the pass's covers.
    processStopFlag().set();
    EXPECT_TRUE(fetchCoverImage(direct, server.url(QStringLiteral("/8001.jpg")), target, passStop));
    EXPECT_EQ(test::readFile(target), QByteArray("\xFF\xD8jpeg body"));
    processStopFlag().clear();

    // The pass's stop, pressed just before the request, ends it at once.
    passStop.set();
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(fetchCoverImage(direct, server.url(QStringLiteral("/slow.jpg")), target, passStop));
    EXPECT_LT(took.elapsed(), kCoverWaitMs);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(processStopFlag().isSet());
}

}  // namespace
