#pragma once
// Renders a cover image file into a list's thumbnail box: the box filled with
// the list's background, the picture fitted (never enlarged) and centred.
// JPEG, GIF, BMP and PNG come through QImage, PDF files show their first page.
// Safe to call on a worker thread.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace quillery::gui {

// The natural size of an image file: a GIF's from its header, a PDF's is the
// box itself, any other from the image reader; the box when unknown.
QSize naturalCoverSize(const QString& path, QSize box);

// The picture of `path` at `size`; a null image when it cannot be read.
QImage coverPicture(const QString& path, QSize size);

// The whole thumbnail: `box` in `background` with the picture centred. A null
// image when the file cannot be rendered (the row then shows a file icon).
QImage renderThumbnail(const QString& path, QSize box, const QColor& background);

// A thumbnail as the bytes of a BMP file (what the cache files hold), and back.
QByteArray bitmapFileImage(const QImage& image);
QImage imageFromBitmapFile(const QByteArray& bytes);

}  // namespace quillery::gui
