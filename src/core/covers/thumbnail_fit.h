#pragma once
// How a cover sits in a list's thumbnail box: shrunk to fit with its aspect
// kept (never enlarged), centred, the halves of the margins truncated.

#include <QByteArrayView>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace quillery {

// The two thumbnail boxes of the detail and find lists.
inline constexpr QSize kLargeThumbnailBox{100, 140};
inline constexpr QSize kSmallThumbnailBox{65, 95};

// The drawn size of an image of natural size `image` in `box`.
QSize fitThumbnail(QSize image, QSize box);

// Where a drawn size lies inside the box (the box's top-left is 0, 0).
QRect centreInBox(QSize drawn, QSize box);

// The logical screen size in a GIF file's header: the file begins with
// "GIF87a" or "GIF89a", is longer than 10 bytes, and the two 16-bit
// little-endian numbers after the signature are its width and height.
std::optional<QSize> gifHeaderSize(QByteArrayView head);
// The same read from the file's first bytes.
std::optional<QSize> gifFileSize(const QString& path);

}  // namespace quillery
