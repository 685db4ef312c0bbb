/*
 * Generates a fixed set of cover files into covers-<rows> under a root folder and reuses it on
 * later runs while the stamp file generated.txt still matches the row count and seed.
 * prepareCoverSet makes the folder, checks the stamp, calls makeCovers only when it differs, and
 * then lists each row's code and cover path and adds up the file sizes. kindOfRow is asked for
 * each row both when writing and when listing, so the two always agree on names. One SplitMix64
 * generator is passed through the placeholder and then every row in order, so the grain of each
 * picture depends on that order.
 */
#include "cover_set.h"

#include "io/atomic_file.h"
#include "splitmix64.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>

namespace quillery::bench {
namespace {

constexpr std::uint64_t kCoverSeed = 20261213;

enum class CoverKind { None, Pdf, Bmp, Png, Scan, Jpeg };

// The tests run in order and the first match wins: row 3 gives None, 40 gives Pdf, 15 gives Bmp,
// 17 gives Png, 11 and 36 give Scan, and 53 gives None again.
CoverKind kindOfRow(int row)
{
    if (row % 50 == 3)
        return CoverKind::None;
    if (row % 20 == 0)
        return CoverKind::Pdf;
    if (row % 10 == 5)
        return CoverKind::Bmp;
    if (row % 10 == 7)
        return CoverKind::Png;
    if (row % 25 == 11)
        return CoverKind::Scan;
    return CoverKind::Jpeg;
}

QString fileNameOf(int row, CoverKind kind)
{
    // This is indexed by the enum's order, so Scan and Jpeg both give "jpg". For example, (7, Png)
    // gives "cover0007.png".
    static const char* const kExtensions[] = {"", "pdf", "bmp", "png", "jpg", "jpg"};
    return QStringLiteral("cover%1.%2").arg(row, 4, 10, QLatin1Char('0')).arg(QLatin1String(kExtensions[int(kind)]));
}

// A cover-like picture: a gradient, a title block, and grain on every pixel
// so that its JPEG is as large as a scanned cover's.
QImage coverPicture(QSize size, int row, SplitMix64& random)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Row -1 gives hue 0, row 0 gives 37, and row 10 gives 407 % 360 = 47.
    const int hue = (row + 1) * 37 % 360;  // row -1 is the placeholder
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv(hue, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(size.width() / 10, size.height() / 8, size.width() * 8 / 10, size.height() / 5), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(size.width() / 10, size.height() / 8, size.width() * 8 / 10, size.height() / 5),
                     Qt::AlignCenter, QStringLiteral("No. %1").arg(row));
    painter.end();
    // Every pixel takes one value from the generator, so each raster picture advances it by width
    // times height draws.
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The value from below(25) is shifted down by 12 so that the grain lightens some
            // pixels and darkens others.
            const int grain = random.below(25) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                           qBound(0, qBlue(p) + grain, 255));
        }
    }
    return image;
}

bool writePdfCover(const QString& path, int row)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QSizeF(200, 280), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    // The painter is inactive when the writer cannot open the file.
    if (!painter.isActive())
        return false;
    const QRect page = painter.viewport();
    // This uses row * 37, not row + 1. PDF pages take nothing from the generator.
    painter.fillRect(page, QColor::fromHsv(row * 37 % 360, 160, 200));
    painter.fillRect(page.adjusted(page.width() / 5, page.height() / 5, -page.width() / 5, -page.height() / 5),
                     Qt::yellow);
    return painter.end();
}

bool writeCover(const QString& path, int row, CoverKind kind, SplitMix64& random)
{
    switch (kind) {
    case CoverKind::None:
        // A row without a cover writes nothing and counts as success.
        return true;
    case CoverKind::Pdf:
        return writePdfCover(path, row);
    case CoverKind::Bmp:
        return coverPicture({240, 336}, row, random).save(path, "BMP");
    case CoverKind::Png:
        return coverPicture({360, 512}, row, random).save(path, "PNG");
    case CoverKind::Scan:
        return coverPicture({1200, 1700}, row, random).save(path, "JPEG", 85);
    case CoverKind::Jpeg:
        return coverPicture({360, 512}, row, random).save(path, "JPEG", 85);
    }
    return false;
}

// The stamp ties the folder to both the row count and the seed, so changing either one forces the
// covers to be made again.
QString stampText(int rows) { return QStringLiteral("rows=%1 seed=%2\n").arg(rows).arg(kCoverSeed); }

bool makeCovers(const QDir& dir, int rows, QString* error)
{
    SplitMix64 random(kCoverSeed);
    const QString placeholder = dir.filePath(QStringLiteral("noimage.jpg"));
    // The placeholder is made first so that its draws come before every row's.
    if (!coverPicture({120, 160}, -1, random).save(placeholder, "JPEG", 85)) {
        *error = QStringLiteral("cannot write ") + placeholder;
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        const CoverKind kind = kindOfRow(row);
        const QString path = dir.filePath(fileNameOf(row, kind));
        if (!writeCover(path, row, kind, random)) {
            *error = QStringLiteral("cannot write ") + path;
            return false;
        }
    }
    // The stamp is written last, so a run that stops partway leaves no matching stamp.
    const auto stamp = writeFileAtomically(dir.filePath(QStringLiteral("generated.txt")), stampText(rows).toUtf8());
    if (!stamp)
        *error = stamp.error;
    return bool(stamp);
}

}  // namespace

CoverSet prepareCoverSet(const QString& root, int rows, QString* error)
{
    CoverSet set;
    set.folder = QDir(root).absoluteFilePath(QStringLiteral("covers-%1").arg(rows));
    const QDir dir(set.folder);
    // mkpath also creates the covers folder itself. When it fails, the set is returned with no
    // rows.
    if (!dir.mkpath(QStringLiteral("ImageCache"))) {
        *error = QStringLiteral("cannot make ") + set.folder;
        return set;
    }
    QFile stamp(dir.filePath(QStringLiteral("generated.txt")));
    const bool ready = stamp.open(QIODevice::ReadOnly) && QString::fromUtf8(stamp.readAll()) == stampText(rows);
    if (!ready && !makeCovers(dir, rows, error))
        return set;

    // The values are given in the order of CoverFolders' members.
    set.folders = {dir.filePath(QStringLiteral("ImageCache/")), dir.filePath(QStringLiteral("noimage.jpg")),
                   set.folder};
    for (int row = 0; row < rows; ++row) {
        const CoverKind kind = kindOfRow(row);
        const QString path = kind == CoverKind::None ? QString() : dir.filePath(fileNameOf(row, kind));
        // Row 42 gives the code "9784000000042". The placeholder is not counted in imageBytes.
        set.rows.push_back({QStringLiteral("978400%1").arg(row, 7, 10, QLatin1Char('0')), path});
        if (!path.isEmpty())
            set.imageBytes += QFileInfo(path).size();
    }
    return set;
}

}  // namespace quillery::bench
