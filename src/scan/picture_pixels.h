#pragma once
// An image as the bar-code reader takes it. The common layouts of decoded
// image files and of the clipboard are read in place; any other is turned
// into grey levels once and kept here.

#include "scan/book_codes.h"

#include <QImage>

namespace quillery {

class PicturePixels {
public:
    explicit PicturePixels(const QImage& image);
    PixelView view() const { return view_; }

private:
    QImage image_;  // shares the caller's pixels, or holds the grey copy
    PixelView view_;
};

QList<ScannedCode> scanImage(const QImage& image);

}  // namespace quillery
