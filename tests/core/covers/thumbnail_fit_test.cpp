// The fit rule of the list thumbnails and the GIF header size it relies on.

#include "covers/thumbnail_fit.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

TEST(ThumbnailFit, ShrinksKeepingTheAspectAndCentres)
{
    struct Case {
        QSize image, box, drawn;
        QPoint topLeft;
    } cases[] = {
        {{300, 200}, kLargeThumbnailBox, {100, 66}, {0, 37}},   // landscape: full width
        {{50, 60}, kSmallThumbnailBox, {50, 60}, {7, 17}},      // small enough: natural size
        {{65, 95}, kSmallThumbnailBox, {65, 95}, {0, 0}},       // exactly the box
        {{200, 400}, kLargeThumbnailBox, {70, 140}, {15, 0}},   // portrait: full height
        {{120, 130}, kLargeThumbnailBox, {100, 108}, {0, 16}},  // portrait, yet too wide after fitting the height
        {{100, 100}, kSmallThumbnailBox, {65, 65}, {0, 15}},    // square: width first
        {{3000, 1}, kLargeThumbnailBox, {100, 0}, {0, 70}},     // a line stays a line
        {{101, 140}, kLargeThumbnailBox, {100, 138}, {0, 1}},
    };
    for (const Case& c : cases) {
        const QSize drawn = fitThumbnail(c.image, c.box);
        EXPECT_EQ(drawn, c.drawn) << c.image.width() << "x" << c.image.height();
        EXPECT_EQ(centreInBox(drawn, c.box).topLeft(), c.topLeft) << c.image.width() << "x" << c.image.height();
    }
}

TEST(ThumbnailFit, UnknownSizesFillTheBox)
{
    EXPECT_EQ(fitThumbnail(QSize(), kLargeThumbnailBox), kLargeThumbnailBox);
    EXPECT_EQ(fitThumbnail(QSize(0, 50), kSmallThumbnailBox), kSmallThumbnailBox);
}

TEST(GifHeader, SizeComesFromTheLogicalScreen)
{
    struct Case {
        QByteArray head;
        std::optional<QSize> size;
    } cases[] = {
        {QByteArray("GIF89a\x2C\x01\xC8\x00\x00", 11), QSize(300, 200)},
        {QByteArray("GIF87a\x32\x00\x3C\x00\xF7", 11), QSize(50, 60)},
        {QByteArray("GIF89a\x2C\x01\xC8\x00", 10), std::nullopt},  // not longer than 10 bytes
        {QByteArray("GIF88a\x2C\x01\xC8\x00\x00", 11), std::nullopt},
        {QByteArray("\x89PNG\r\n\x1A\n\0\0\0", 11), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gifHeaderSize(c.head), c.size) << c.head.toHex().toStdString();
}

TEST(GifHeader, ReadsTheFileItself)
{
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("cover.gif"));
    test::writeFile(gif, QByteArray("GIF89a\x2C\x01\xC8\x00\x80\x00\x00", 13) + QByteArray(200, '\0'));
    EXPECT_EQ(gifFileSize(gif), QSize(300, 200));
    EXPECT_EQ(gifFileSize(dir.filePath(QStringLiteral("missing.gif"))), std::nullopt);
}

}  // namespace
