#pragma once
// Reading the bar codes of one picture: the product codes printed on goods
// and books (EAN-13 with or without its five-digit add-on, EAN-8, UPC-A).
// The picture is read where it lies in memory, in the layout the camera or
// the image file gave it, so a frame is never converted or copied first.

#include <QList>
#include <QPointF>
#include <QString>

namespace quillery {

// How the bytes of one pixel are laid out.
enum class PixelLayout { Luminance, RGB, BGR, RGBX, XRGB, BGRX, XBGR };

struct PixelView {
    const unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int rowStride = 0;    // bytes from one row to the next
    int pixelStride = 0;  // bytes from one pixel to the next; 0: the layout's size
    PixelLayout layout = PixelLayout::Luminance;
};

// One bar code found in a picture.
struct DecodedSymbol {
    QString text;      // the digits; a UPC-A is given as its EAN-13 (a leading 0)
    QString addOn;     // the five- or two-digit add-on, empty when none
    QString format;    // "EAN-13", "EAN-8", "UPC-A"
    QPointF centre;    // in picture pixels
    double length = 0; // from the first bar to the last, in picture pixels
};

// Every product bar code the picture holds, each once. A picture without
// pixels holds none.
QList<DecodedSymbol> readSymbols(const PixelView& picture);

}  // namespace quillery
