/*
 * Wraps a QImage as a PixelView for the bar-code reader, reading it in place when its format maps
 * to a PixelLayout and converting any other format to 8-bit grey once. The image is kept as a
 * member, so the bits the view points at stay alive as long as the PicturePixels object.
 */
#include "picture_pixels.h"

#include "scan/book_codes.h"

#include <optional>

namespace quillery {
namespace {

// QImage's 32-bit formats are words with alpha (or padding) on top, so the
// byte order in memory follows the machine's.
std::optional<PixelLayout> layoutOf(QImage::Format format)
{
    constexpr bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    switch (format) {
    case QImage::Format_Grayscale8: return PixelLayout::Luminance;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    // ARGB32 is stored as the 32-bit word 0xAARRGGBB, so on a little-endian machine the bytes in
    // memory run B, G, R, A.
    case QImage::Format_ARGB32_Premultiplied: return little ? PixelLayout::BGRX : PixelLayout::XRGB;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: return PixelLayout::RGBX;
    case QImage::Format_RGB888: return PixelLayout::RGB;
    case QImage::Format_BGR888: return PixelLayout::BGR;
    default: return std::nullopt;
    }
}

}  // namespace

PicturePixels::PicturePixels(const QImage& image) : image_(image)
{
    std::optional<PixelLayout> layout = layoutOf(image_.format());
    if (!layout) {
        image_ = image_.convertToFormat(QImage::Format_Grayscale8);
        layout = PixelLayout::Luminance;
    }
    view_ = {image_.constBits(), image_.width(), image_.height(), int(image_.bytesPerLine()), 0, *layout};
}

QList<ScannedCode> scanImage(const QImage& image)
{
    if (image.isNull())
        return {};
    return scanPicture(PicturePixels(image).view());
}

}  // namespace quillery
