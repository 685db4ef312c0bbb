/*
 * Appends bitmap images to one cache file and keeps each row's start offset, or -1, in
 * ThumbnailPositions. imageOf seeks to that offset and reads back the length the image's own
 * header gives.
 */
#include "browse/thumbnail_positions.h"

#include <QtEndian>

namespace quillery {
namespace {

// The bitmap file header: the "BM" mark, a four-byte length, then eight more bytes.
constexpr qint64 kBitmapFileHeaderSize = 14;

}  // namespace

qint64 ThumbnailPositions::offsetOf(qsizetype row) const
{
    return row >= 0 && row < size() ? offsets_[size_t(row)] : -1;
}

QString ThumbnailPositions::textOf(qsizetype row) const
{
    return QString::number(offsetOf(row));
}

void ThumbnailCache::reset()
{
    positions_.clear();
    if (file_.isOpen()) {
        file_.resize(0);
        file_.seek(0);
    }
}

bool ThumbnailCache::appendRow(const QByteArray& bitmap)
{
    // An empty bitmap is a normal row without an image and returns true; a bitmap with no open
    // file also gets -1 but returns false.
    if (bitmap.isEmpty() || !file_.isOpen()) {
        positions_.appendMissing();
        return bitmap.isEmpty();
    }
    // Each image starts at the current end of the file, so offsets grow row by row after a reset.
    const qint64 offset = file_.size();
    if (!file_.seek(offset) || file_.write(bitmap) != bitmap.size()) {
        file_.resize(offset);  // no half image stays behind
        positions_.appendMissing();
        return false;
    }
    positions_.appendOffset(offset);
    return true;
}

QByteArray ThumbnailCache::imageOf(qsizetype row)
{
    const qint64 offset = positions_.offsetOf(row);
    if (offset < 0 || !file_.isOpen() || !file_.seek(offset))
        return {};
    const QByteArray header = file_.read(kBitmapFileHeaderSize);
    if (header.size() != kBitmapFileHeaderSize || !header.startsWith("BM"))
        return {};
    // bfSize: the whole image's length, little-endian, after the "BM" mark.
    const qint64 length = qFromLittleEndian<quint32>(header.constData() + 2);
    // A length shorter than the header or running past the file's end reads as no image.
    if (length < kBitmapFileHeaderSize || offset + length > file_.size())
        return {};
    return header + file_.read(length - kBitmapFileHeaderSize);
}

}  // namespace quillery
