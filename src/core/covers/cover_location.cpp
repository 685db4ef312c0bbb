/*
 * Resolves a volume's cover to a path or address from its code and stored location. existingFile
 * and firstCached probe the cache names from coverCacheBase, trying case variants of each
 * extension. pageCoverLocation applies the page rule and locateThumbnailImage the thumbnail rule
 * on top of that probe. Each falls back to the stored path made absolute against the data folder,
 * to a download through the caller's CoverFetch, or to the placeholder. No state is kept between
 * calls; every result is worked out again from the file system.
 */
#include "covers/cover_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillery {
namespace {

// Cached covers looked for by the pages, and by the thumbnails of a volume
// whose location names no extension (which may also render a PDF).
constexpr QStringView kPageCacheExtensions[] = {u"jpeg", u"jpg", u"gif", u"bmp"};
// Unlike the page list this includes pdf, since thumbnails can render a PDF's first page.
constexpr QStringView kThumbnailCacheExtensions[] = {u"jpeg", u"jpg", u"gif", u"bmp", u"pdf"};

bool holdsSeparator(QStringView text)
{
    // A NUL counts as well as both slash forms, so neither a code nor an extension can split or
    // cut a path.
    return text.contains(u'/') || text.contains(u'\\') || text.contains(QChar(0));
}

// A usable file: covers carried over from Windows may differ in letter case
// from the extension asked for, which Windows never noticed.
QString existingFile(const QString& base, QStringView extension)
{
    if (base.isEmpty() || extension.isEmpty() || holdsSeparator(extension))
        return {};
    const QString asked = extension.toString();
    // Tries the extension as given, then lower case, then upper case: "Jpg" checks "Jpg", "jpg",
    // "JPG". A file named with another mix such as "jPg" is not found on a case-sensitive file
    // system.
    for (const QString& candidate : {base + asked, base + asked.toLower(), base + asked.toUpper()}) {
        const QFileInfo info(candidate);
        if (info.isFile())
            return candidate;
    }
    return {};
}

template <size_t N>
QString firstCached(const QString& base, const QStringView (&extensions)[N])
{
    for (QStringView extension : extensions) {
        // The first extension in list order that exists wins, unlike coverFileToOpen, where the
        // last one does.
        if (QString file = existingFile(base, extension); !file.isEmpty())
            return file;
    }
    return {};
}

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString placeholderUnlessFile(const CoverFolders& folders, const QString& path)
{
    return isFile(path) ? path : folders.placeholder;
}

// The user page lives next to its display file: local covers are written
// relative to that folder so the page can be moved with its images.
QString relativeToDisplayFolder(const QString& location, const QString& displayFolder)
{
    QString out = location;
    // Only an absolute local path is made relative. Addresses and paths that are already relative
    // pass through, but backslashes become "/" in every case.
    if (!displayFolder.isEmpty() && !isCoverAddress(location) && QDir::isAbsolutePath(location))
        out = QDir(displayFolder).relativeFilePath(location);
    out.replace(u'\\', u'/');
    return out;
}

QString downloadedCover(const CoverFolders& folders, const QString& address, const QString& target,
                        const CoverFetch& fetch)
{
    // No target means the code was rejected or the extension held a separator. Either way nothing
    // is fetched.
    if (target.isEmpty() || !fetch)
        return folders.placeholder;
    QDir().mkpath(folders.imageCache);
    if (!fetch(address, target))
        return folders.placeholder;
    const QFileInfo info(target);
    // A fetch that reports success but leaves a missing or empty file counts as none. The empty
    // file is removed so the next pass does not take it as a cached cover.
    if (info.isFile() && info.size() > 0)
        return target;
    QFile::remove(target);
    return folders.placeholder;
}

}  // namespace

CoverFolders CoverFolders::of(const ProgramPaths& paths, const QString& dataFolder)
{
    return {paths.imageCacheFolder, paths.placeholderImage, dataFolder};
}

QString coverCacheBase(const QString& imageCache, QStringView code)
{
    // For example, a code of "a/b" or ".." gives an empty base.
    if (imageCache.isEmpty() || code.isEmpty() || code == u"." || code == u".." || holdsSeparator(code))
        return {};
    // The base ends in ".", so callers append only the extension.
    return withTrailingSlash(imageCache) + code.toString() + u'.';
}

bool isCoverAddress(QStringView location)
{
    return location.startsWith(u"http://", Qt::CaseInsensitive) || location.startsWith(u"https://", Qt::CaseInsensitive);
}

bool isRelativeCoverPath(QStringView location)
{
    // This looks for a web address anywhere in the text, not just at its start.
    if (location.isEmpty() || location.contains(u"http://", Qt::CaseInsensitive)
        || location.contains(u"https://", Qt::CaseInsensitive))
        return false;
    // Catches drive forms such as "C:\" and "C:/", and any text that holds ":/" or ":\" anywhere.
    if (location.contains(u":\\") || location.contains(u":/"))
        return false;
    return !location.startsWith(u'/') && !location.startsWith(u'\\');
}

QString absoluteCoverPath(const CoverFolders& folders, QStringView location)
{
    if (!isRelativeCoverPath(location))
        return location.toString();
    QString relative = location.toString();
    relative.replace(u'\\', u'/');
    // cleanPath resolves "..", so "../img/a.jpg" points into the folder above the data folder.
    return QDir::cleanPath(QDir(folders.dataFolder).filePath(relative));
}

QString pageCoverLocation(const CoverFolders& folders, QStringView code, QStringView stored, CoverPage page,
                          const QString& displayFolder)
{
    // An empty stored location starts as the placeholder path and then goes through
    // absoluteCoverPath like any other.
    QString location = stored.isEmpty() ? folders.placeholder : stored.toString();
    if (QString cached = firstCached(coverCacheBase(folders.imageCache, code), kPageCacheExtensions);
        !cached.isEmpty())
        location = cached;
    else
        location = absoluteCoverPath(folders, location);
    if (page == CoverPage::UserPage)
        location = relativeToDisplayFolder(location, displayFolder);
    // This is a substring test, ignoring case, on the final location. It also matches ".pdf" in a
    // folder name, and it runs after the relative conversion.
    if (location.contains(u".pdf", Qt::CaseInsensitive))
        return folders.placeholder;
    return location;
}

QString locateThumbnailImage(const CoverFolders& folders, QStringView code, QStringView stored,
                             const CoverFetch& fetch)
{
    const qsizetype dot = stored.lastIndexOf(u'.');
    // Without a dot the whole stored text is taken as the extension. "cover.jpg" gives "jpg"; an
    // empty stored text gives an empty extension, which leads to the search over every thumbnail
    // extension.
    const QStringView extension = dot < 0 ? stored : stored.sliced(dot + 1);
    const QString base = coverCacheBase(folders.imageCache, code);

    if (QString cached = existingFile(base, extension); !cached.isEmpty())
        return cached;
    if (extension.isEmpty()) {
        QString cached = firstCached(base, kThumbnailCacheExtensions);
        return cached.isEmpty() ? placeholderUnlessFile(folders, folders.placeholder) : cached;
    }
    // A stored local file is used when it exists as a file; otherwise the placeholder is used.
    if (!isCoverAddress(stored))
        return placeholderUnlessFile(folders, absoluteCoverPath(folders, stored));
    // The download target is the base plus the address's extension. An address whose last dot
    // comes before a "/" gives no target, so downloadedCover returns the placeholder.
    const QString target = base.isEmpty() || holdsSeparator(extension) ? QString() : base + extension.toString();
    return downloadedCover(folders, stored.toString(), target, fetch);
}

}  // namespace quillery
