#include "browse/thumbnail_render.h"

#include "covers/thumbnail_fit.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

namespace quillery::gui {
namespace {

bool hasExtension(const QString& path, const char* extension)
{
    return QFileInfo(path).suffix().compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

// The first page, fitted into `size` with the page's own aspect: a PDF has no
// pixel size of its own, and a stretched cover would look wrong.
QImage firstPdfPage(const QString& path, QSize size)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1)
        return {};
    const QSizeF points = document.pagePointSize(0);
    const QSize fitted = points.isEmpty() ? size : points.toSize().scaled(size, Qt::KeepAspectRatio);
    return document.render(0, fitted.expandedTo(QSize(1, 1)));
}

}  // namespace

QSize naturalCoverSize(const QString& path, QSize box)
{
    if (hasExtension(path, "gif"))
        return gifFileSize(path).value_or(box);
    if (hasExtension(path, "pdf"))
        return box;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // The size in the file is before the rotation its orientation flag asks
    // for; the picture is drawn after it (coverPicture), so a photo turned
    // by a quarter is as wide as the file is high.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size.isValid() && !size.isEmpty() ? size : box;
}

QImage coverPicture(const QString& path, QSize size)
{
    if (size.isEmpty())
        return {};
    if (hasExtension(path, "pdf"))
        return firstPdfPage(path, size);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage renderThumbnail(const QString& path, QSize box, const QColor& background)
{
    const QSize drawn = fitThumbnail(naturalCoverSize(path, box), box);
    const QImage picture = coverPicture(path, drawn);
    if (picture.isNull())
        return {};
    QImage thumbnail(box, QImage::Format_RGB888);
    thumbnail.fill(background);
    QPainter painter(&thumbnail);
    QRect target = centreInBox(drawn, box);
    if (picture.size() != drawn)  // a PDF page keeps its own aspect inside the fitted size
        target = centreInBox(picture.size(), box);
    painter.drawImage(target, picture);
    return thumbnail;
}

QByteArray bitmapFileImage(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "BMP"))
        return {};
    return bytes;
}

QImage imageFromBitmapFile(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes, "BMP");
    return image;
}

}  // namespace quillery::gui
