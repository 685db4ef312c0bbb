// Reading product bar codes from pictures made here with ZXing-cpp's writer:
// what a photo of a book, a shelf or nothing gives the code field, in every
// pixel layout a camera or an image file hands over; and which readings a
// scanning sitting takes.

#include "picture_pixels.h"
#include "scan/book_codes.h"
#include "scan/scan_session.h"
#include "support/barcode_pictures.h"

#include <QPainter>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

namespace {

const QString kIsbn = QStringLiteral("9784780802047");
const QString kOtherIsbn = QStringLiteral("9784797391398");
// "192", classification 0979, price 1 500 yen, check digit.
const QString kSecond = withCheckDigit(QStringLiteral("192097901500"));
const QString kOtherSecond = withCheckDigit(QStringLiteral("192309300800"));

QStringList codesOf(const QImage& image)
{
    QStringList codes;
    for (const ScannedCode& c : scanImage(image))
        codes.append(c.code);
    return codes;
}

QImage onPhoto(const QImage& picture, QSize size = QSize(1280, 720))
{
    return canvasWith(size, {{picture, QPoint(120, 90)}});
}

struct PictureCase {
    const char* name;
    QImage picture;
    QStringList expected;
};

}  // namespace

TEST(BarcodeReader, readsWhatEachPictureHolds)
{
    const QImage book = bookBackPicture(kIsbn, kSecond);
    const QImage twoBooks = canvasWith(QSize(1800, 900), {{bookBackPicture(kIsbn, kSecond), QPoint(40, 120)},
                                                          {bookBackPicture(kOtherIsbn, kOtherSecond), QPoint(920, 160)}});
    const QList<PictureCase> cases = {
        {"EAN-13", onPhoto(barcodePicture(kIsbn)), {kIsbn}},
        {"JAN of goods", onPhoto(barcodePicture(QStringLiteral("4901234567894"))), {QStringLiteral("4901234567894")}},
        {"EAN-8", onPhoto(ean8Picture(QStringLiteral("49123456"))), {QStringLiteral("49123456")}},
        {"UPC-A as its EAN-13", onPhoto(upcaPicture(QStringLiteral("036000291452"))), {QStringLiteral("0036000291452")}},
        {"a book's two codes", onPhoto(book), {kIsbn + kSecond}},
        {"turned on its side", rotated(onPhoto(book), 90), {kIsbn + kSecond}},
        {"held askew", onPhoto(rotated(book, 12), QSize(1600, 1000)), {kIsbn + kSecond}},
        {"upside down", rotated(onPhoto(book), 180), {kIsbn + kSecond}},
        {"far away", onPhoto(scaled(book, 0.55)), {kIsbn + kSecond}},
        {"close up", canvasWith(QSize(3000, 1800), {{scaled(book, 3.0), QPoint(60, 60)}}), {kIsbn + kSecond}},
        {"out of focus", blurred(onPhoto(book), 3), {kIsbn + kSecond}},
        {"dim light", lowContrast(onPhoto(book), 90, 150), {kIsbn + kSecond}},
        {"two books", twoBooks, {kIsbn + kSecond, kOtherIsbn + kOtherSecond}},
        {"the second code alone", onPhoto(barcodePicture(kSecond)), {}},
        {"no bar code", canvasWith(QSize(1280, 720), {}), {}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(codesOf(c.picture), UnorderedElementsAreArray(c.expected)) << c.name;
    }
}

TEST(BarcodeReader, readsTheFiveDigitAddOnBesideTheCode)
{
    const QList<ScannedCode> codes =
        scanImage(onPhoto(barcodePicture(QStringLiteral("4910203110832"), 3, 120, QStringLiteral("00580"))));
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes[0].code, QStringLiteral("4910203110832"));
    EXPECT_EQ(codes[0].addOn, QStringLiteral("00580"));
    EXPECT_EQ(codes[0].format, QStringLiteral("EAN-13"));
    // Without its add-on the code reads alone.
    EXPECT_EQ(scanImage(onPhoto(barcodePicture(QStringLiteral("4910203110832"))))[0].addOn, QString());
}

TEST(BarcodeReader, readsEveryPixelLayoutInPlace)
{
    const QImage photo = onPhoto(bookBackPicture(kIsbn, kSecond), QSize(1000, 600));
    const QImage grey = photo.convertToFormat(QImage::Format_Grayscale8);
    const QList<QImage::Format> formats = {QImage::Format_RGB32,   QImage::Format_ARGB32,  QImage::Format_RGB888,
                                           QImage::Format_BGR888,  QImage::Format_RGBX8888, QImage::Format_Grayscale8,
                                           QImage::Format_RGB16,   QImage::Format_Mono};
    for (QImage::Format format : formats) {
        SCOPED_TRACE(int(format));
        EXPECT_THAT(codesOf(photo.convertToFormat(format)), ElementsAre(kIsbn + kSecond));
    }
    // A camera's packed YUYV frame: every other byte is a grey level, rows padded.
    const int rowStride = grey.width() * 2 + 64;
    QByteArray yuyv(rowStride * grey.height(), char(128));
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            yuyv[y * rowStride + 2 * x] = char(grey.constScanLine(y)[x]);
    const PixelView packed{reinterpret_cast<const unsigned char*>(yuyv.constData()), grey.width(), grey.height(),
                           rowStride, 2, PixelLayout::Luminance};
    ASSERT_EQ(scanPicture(packed).size(), 1);
    EXPECT_EQ(scanPicture(packed)[0].code, kIsbn + kSecond);
    EXPECT_THAT(scanPicture(PixelView{}), IsEmpty());
}

namespace {

DecodedSymbol symbol(const QString& text, QPointF centre, double length = 300)
{
    return {text, {}, QStringLiteral("EAN-13"), centre, length};
}

QStringList codesOf(const QList<DecodedSymbol>& symbols)
{
    QStringList codes;
    for (const ScannedCode& c : bookCodes(symbols))
        codes.append(c.code);
    return codes;
}

}  // namespace

TEST(BookCodes, secondCodeJoinsTheNearestIsbnOnly)
{
    // Two books side by side: each second code lies under its own ISBN,
    // nearer to it than to the other book's.
    EXPECT_THAT(codesOf({symbol(kOtherSecond, {800, 300}), symbol(kIsbn, {200, 200}), symbol(kSecond, {210, 300}),
                         symbol(kOtherIsbn, {790, 200})}),
                ElementsAre(kIsbn + kSecond, kOtherIsbn + kOtherSecond));
    // A second code more than a bar code's length away belongs to no book here.
    EXPECT_THAT(codesOf({symbol(kIsbn, {200, 200}), symbol(kSecond, {200, 560})}), ElementsAre(kIsbn));
    // Goods' codes never take a second code; copies of one book read once.
    EXPECT_THAT(codesOf({symbol(QStringLiteral("4901234567894"), {200, 200}), symbol(kSecond, {200, 300})}),
                ElementsAre(QStringLiteral("4901234567894")));
    EXPECT_THAT(codesOf({symbol(kIsbn, {200, 200}), symbol(kIsbn, {900, 200})}), ElementsAre(kIsbn));
    // One second code, two ISBNs: the nearer takes it, the other stays alone.
    EXPECT_THAT(codesOf({symbol(kIsbn, {200, 100}), symbol(kOtherIsbn, {200, 420}), symbol(kSecond, {200, 220})}),
                ElementsAre(kIsbn + kSecond, kOtherIsbn));
}

TEST(ScanSession, takesEachProductOnceAndCountsTheRepeats)
{
    ScanSession session;
    session.takeAlready(QStringLiteral(" 9784062630863 "));
    EXPECT_EQ(session.takeFromPicture(kIsbn), ScanSession::Outcome::Taken);
    // The book read again with its second code is the same book.
    EXPECT_EQ(session.takeFromPicture(kIsbn + kSecond), ScanSession::Outcome::Duplicate);
    EXPECT_EQ(session.takeFromPicture(QStringLiteral("9784062630863")), ScanSession::Outcome::Duplicate);
    EXPECT_EQ(session.takeFromPicture(kOtherIsbn), ScanSession::Outcome::Taken);
    EXPECT_EQ(session.taken(), 2);
    EXPECT_EQ(session.duplicates(), 2);
}

TEST(ScanSession, codeHeldBeforeTheCameraIsOneSighting)
{
    ScanSession session;
    EXPECT_EQ(session.takeFromFrame(kIsbn, 0), ScanSession::Outcome::Taken);
    // Frame after frame for five seconds, each within the out-of-view time.
    for (qint64 t = 40; t <= 5000; t += 40)
        ASSERT_EQ(session.takeFromFrame(kIsbn, t), ScanSession::Outcome::StillInView);
    EXPECT_EQ(session.takeFromFrame(kIsbn + kSecond, 5040), ScanSession::Outcome::StillInView);
    // Taken away and shown again: a repeat.
    EXPECT_EQ(session.takeFromFrame(kIsbn, 5040 + ScanSession::kOutOfViewMs + 1), ScanSession::Outcome::Duplicate);
    // A photo of a book the camera took already is a repeat too.
    EXPECT_EQ(session.takeFromPicture(kIsbn), ScanSession::Outcome::Duplicate);
    EXPECT_EQ(session.taken(), 1);
    EXPECT_EQ(session.duplicates(), 2);
}
