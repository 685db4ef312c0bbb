/*
 * Hands the caller's pixels to ZXing as an ImageView over the same memory and decodes them with
 * one fixed set of hints for EAN-13, EAN-8 and UPC-A. Each valid result becomes a DecodedSymbol:
 * the add-on is split off, a 12-digit UPC-A gets a leading 0, and the four corners of the result's
 * position give a centre and a length along the bars.
 */
#include "scan/barcode_reader.h"

// The reader's texts as UTF-8 strings (its wide-string accessors are on their way out).
#define ZX_USE_UTF8

#include <ZXing/ReadBarcode.h>

#include <cmath>

namespace quillery {
namespace {

ZXing::ImageFormat zxingFormat(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::Luminance: return ZXing::ImageFormat::Lum;
    case PixelLayout::RGB: return ZXing::ImageFormat::RGB;
    case PixelLayout::BGR: return ZXing::ImageFormat::BGR;
    case PixelLayout::RGBX: return ZXing::ImageFormat::RGBX;
    case PixelLayout::XRGB: return ZXing::ImageFormat::XRGB;
    case PixelLayout::BGRX: return ZXing::ImageFormat::BGRX;
    case PixelLayout::XBGR: return ZXing::ImageFormat::XBGR;
    }
    // Reached only for a value outside the enum; such data is read as luminance.
    return ZXing::ImageFormat::Lum;
}

const ZXing::DecodeHints& productCodeHints()
{
    // Built once and shared by every call. Rotation and the harder search are on, downscaling is
    // off, at most 16 symbols are taken per picture, and an add-on is read when one is present but
    // is not required.
    static const ZXing::DecodeHints hints = ZXing::DecodeHints()
                                                .setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8
                                                            | ZXing::BarcodeFormat::UPCA)
                                                .setTryHarder(true)
                                                .setTryRotate(true)
                                                .setTryDownscale(false)
                                                .setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read)
                                                .setMaxNumberOfSymbols(16);
    return hints;
}

QString formatName(ZXing::BarcodeFormat format)
{
    switch (format) {
    case ZXing::BarcodeFormat::EAN13: return QStringLiteral("EAN-13");
    case ZXing::BarcodeFormat::EAN8: return QStringLiteral("EAN-8");
    case ZXing::BarcodeFormat::UPCA: return QStringLiteral("UPC-A");
    // Any other format gets an empty name, and readSymbols drops symbols with an empty name.
    default: return QString();
    }
}

QPointF toPoint(const ZXing::PointI& p)
{
    return QPointF(p.x, p.y);
}

DecodedSymbol symbolOf(const ZXing::Result& result)
{
    DecodedSymbol symbol;
    symbol.format = formatName(result.format());
    // The reader gives the add-on after the main digits, set apart by a blank.
    const QString text = QString::fromStdString(result.text());
    const qsizetype blank = text.indexOf(u' ');
    // For example, "4901234567894 12345" gives the text "4901234567894" and the add-on "12345"; a
    // text with no blank keeps the whole text and gets an empty add-on.
    symbol.text = blank < 0 ? text : text.left(blank);
    symbol.addOn = blank < 0 ? QString() : text.mid(blank + 1);
    // Goods with a UPC-A carry the same number as an EAN-13 beginning with 0,
    // which is how product codes are stored and looked up.
    if (result.format() == ZXing::BarcodeFormat::UPCA && symbol.text.size() == 12)
        symbol.text.prepend(u'0');
    const ZXing::Position& at = result.position();
    const QPointF topLeft = toPoint(at.topLeft()), topRight = toPoint(at.topRight());
    const QPointF bottomLeft = toPoint(at.bottomLeft()), bottomRight = toPoint(at.bottomRight());
    // The centre is the mean of the four corners.
    symbol.centre = (topLeft + topRight + bottomLeft + bottomRight) / 4.0;
    // Half of (right corners − left corners) is the vector from the middle of the left edge to the
    // middle of the right edge. With corners (0,0), (100,0), (0,40) and (100,40) it is (100,0),
    // which gives a length of 100, even when the code lies rotated.
    const QPointF along = (topRight + bottomRight - topLeft - bottomLeft) / 2.0;
    symbol.length = std::hypot(along.x(), along.y());
    return symbol;
}

}  // namespace

QList<DecodedSymbol> readSymbols(const PixelView& picture)
{
    QList<DecodedSymbol> symbols;
    // A null buffer or a non-positive size returns an empty list without calling ZXing.
    if (!picture.data || picture.width <= 0 || picture.height <= 0)
        return symbols;
    const ZXing::ImageView view(picture.data, picture.width, picture.height, zxingFormat(picture.layout),
                                picture.rowStride, picture.pixelStride);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, productCodeHints())) {
        // Results that ZXing reports as not valid are skipped rather than passed on with partial
        // text.
        if (!result.isValid())
            continue;
        DecodedSymbol symbol = symbolOf(result);
        if (!symbol.format.isEmpty())
            symbols.append(std::move(symbol));
    }
    return symbols;
}

}  // namespace quillery
