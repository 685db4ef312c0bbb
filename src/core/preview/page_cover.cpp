#include "preview/page_cover.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace quillery {
namespace {

bool isWebAddress(QStringView location)
{
    return location.contains(u"://");
}

// A code names a file of the cache folder; one that could lead out of it
// (a separator, a parent reference) or is empty names none.
bool usableAsFileName(QStringView code)
{
    return !code.isEmpty() && !code.contains(u'/') && !code.contains(u'\\') && code != u"." && code != u"..";
}

QString cachedCover(const QString& cacheFolder, QStringView code)
{
    if (cacheFolder.isEmpty() || !usableAsFileName(code))
        return {};
    const QString stem = QDir(cacheFolder).filePath(code.toString() + u'.');
    for (const char16_t* extension : {u"jpeg", u"jpg", u"gif", u"bmp"}) {
        const QString candidate = stem + QString::fromUtf16(extension);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

}  // namespace

bool isRelativeCoverLocation(QStringView location)
{
    return !location.contains(u":\\") && !isWebAddress(location) && !location.startsWith(u'/')
        && !location.startsWith(u'\\');
}

QString pageCoverLocation(const TBase& record, const PageCoverPaths& paths)
{
    QString location = record.text(Item::FrontCover).toString();
    if (location.isEmpty())
        location = paths.placeholderImage;
    if (const QString cached = cachedCover(paths.imageCacheFolder, record.text(Item::ISBN)); !cached.isEmpty())
        location = cached;
    else if (isRelativeCoverLocation(location))
        location = QDir(paths.dataFolder).filePath(withSlashes(location));

    if (location.contains(u".pdf") || location.contains(u".PDF"))
        location = paths.placeholderImage;
    else if (!paths.relativeToFolder.isEmpty() && !isWebAddress(location))
        return withSlashes(QDir(paths.relativeToFolder).relativeFilePath(withSlashes(location)));

    if (isWebAddress(location) || location.contains(u":\\"))
        return location;
    return QUrl::fromLocalFile(QDir::cleanPath(location)).toString();
}

}  // namespace quillery
