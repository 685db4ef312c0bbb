#pragma once
// The row positions of a thumbnail cache file (D.dat for the detail list,
// F.dat for the find list): one entry per list row, -1 when the row has no
// thumbnail, else the byte offset at which its bitmap file image begins.
//
// ThumbnailCache binds one open cache file of ThumbnailCacheFiles to its
// position list: reset() empties both (every refill of the list), append
// adds a row's image at the end of the file, imageOf reads one back.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace quillery {

class ThumbnailPositions {
public:
    void clear() { offsets_.clear(); }
    void appendMissing() { offsets_.push_back(-1); }
    void appendOffset(qint64 offset) { offsets_.push_back(offset); }
    qsizetype size() const { return qsizetype(offsets_.size()); }
    // -1 for a row without a thumbnail or out of range.
    qint64 offsetOf(qsizetype row) const;
    // The entry as text: "-1" or the decimal offset.
    QString textOf(qsizetype row) const;

private:
    std::vector<qint64> offsets_;
};

class ThumbnailCache {
public:
    explicit ThumbnailCache(QFile& file) : file_(file) {}

    // Empties the file and the positions.
    void reset();
    // Appends the next row's bitmap file image (or no image when `bitmap` is
    // empty); false when the file could not take it (the row then has none).
    bool appendRow(const QByteArray& bitmap);
    // The bitmap file image of a row; empty when it has none. The image's
    // length comes from its own file header.
    QByteArray imageOf(qsizetype row);

    const ThumbnailPositions& positions() const { return positions_; }

private:
    QFile& file_;
    ThumbnailPositions positions_;
};

}  // namespace quillery
