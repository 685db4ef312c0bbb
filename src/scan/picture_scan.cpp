/*
 * Reads an image file with QImageReader, turning EXIF rotation into upright pixels, and scans it
 * for bar codes through scanImage; a file that does not read carries a Japanese reason instead of
 * codes. describeFileScan turns one result into the single line shown, taking the error first,
 * then the case of no codes, then the codes joined by commas.
 */
#include "picture_scan.h"

#include "picture_pixels.h"

#include <QFileInfo>
#include <QImageReader>

namespace quillery {
namespace {

QString readerFailure(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::FileNotFoundError: return QStringLiteral("ファイルが見つかりません。");
    case QImageReader::DeviceError: return QStringLiteral("ファイルを読み込めません。");
    case QImageReader::UnsupportedFormatError: return QStringLiteral("対応していない画像形式です。");
    case QImageReader::InvalidDataError: return QStringLiteral("画像のデータが壊れています。");
    default: return QStringLiteral("画像を読み込めませんでした。");
    }
}

}  // namespace

QString noBarcodeFound()
{
    return QStringLiteral("バーコードが見つかりませんでした");
}

PictureFileScan scanPictureFile(const QString& path)
{
    PictureFileScan scan;
    scan.file = path;
    QImageReader reader(path);
    // Photos taken with the phone on its side say so in their EXIF data.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        // A folder gets its own message, ahead of the reason taken from the reader's error code.
        scan.error = QFileInfo(path).isDir() ? QStringLiteral("フォルダーです。") : readerFailure(reader);
        return scan;
    }
    scan.codes = scanImage(image);
    return scan;
}

QString describeFileScan(const PictureFileScan& scan)
{
    const QString name = QFileInfo(scan.file).fileName();
    if (!scan.error.isEmpty())
        return name + QStringLiteral(": 画像を読み込めませんでした（") + scan.error + QStringLiteral("）");
    if (scan.codes.isEmpty())
        return name + QStringLiteral(": ") + noBarcodeFound();
    QStringList codes;
    for (const ScannedCode& c : scan.codes)
        codes.append(c.code);
    return name + QStringLiteral(": ") + codes.join(QStringLiteral(", "));
}

}  // namespace quillery
