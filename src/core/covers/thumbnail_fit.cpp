/*
 * Shrinks images into thumbnail boxes, keeping their aspect ratio, and centres them; it also reads
 * GIF sizes from the file header.
 */
#include "covers/thumbnail_fit.h"

#include <QFile>
#include <QtEndian>

namespace quillery {

QSize fitThumbnail(QSize image, QSize box)
{
    const qint64 w = image.width(), h = image.height();
    const qint64 boxW = box.width(), boxH = box.height();
    // A non-positive size gives the whole box.
    if (w <= 0 || h <= 0)
        return box;
    if (w <= boxW && h <= boxH)
        return image;
    qint64 fitW, fitH;
    // A portrait image (200x400 in 100x140) scales to the box height: 200*140/400 gives 70x140. A
    // landscape image (300x200) scales to the width: 100x66.
    if (w < h) {
        fitW = w * boxH / h;
        fitH = boxH;
    } else {
        fitW = boxW;
        fitH = h * boxW / w;
    }
    // A portrait image in a box narrower than the box's own aspect may still
    // be too wide after fitting its height.
    if (fitW > boxW) {
        // For 100x120 in 65x95, fitting the height gives 79x95, which is too wide; rescaling gives
        // 65x78.
        fitH = fitH * boxW / fitW;
        fitW = boxW;
    }
    return QSize(int(fitW), int(fitH));
}

QRect centreInBox(QSize drawn, QSize box)
{
    // Integer halves truncate, so a width of 70 in a box of 100 starts at x 15.
    return QRect(QPoint((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn);
}

std::optional<QSize> gifHeaderSize(QByteArrayView head)
{
    // At least 11 bytes are needed, so the size field at bytes 6 to 9 is complete.
    if (head.size() <= 10 || !(head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return std::nullopt;
    const int width = qFromLittleEndian<quint16>(head.data() + 6);
    const int height = qFromLittleEndian<quint16>(head.data() + 8);
    return QSize(width, height);
}

std::optional<QSize> gifFileSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return gifHeaderSize(file.read(11));
}

}  // namespace quillery
