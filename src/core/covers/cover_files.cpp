/*
 * Manages a volume's cover files in the image cache, keyed by its code. Every cache name comes
 * from coverCacheBase plus an extension from a fixed list, so a code that base rejects has no
 * cache files at all. adoptCoverFile reads a dropped picture, clears the code's old cache files
 * through forgetCachedCovers, and writes the copy atomically. coverFileToOpen prefers any existing
 * cached file over the stored local location.
 */
#include "covers/cover_files.h"

#include "io/atomic_file.h"
#include "io/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillery {
namespace {

// The order matters to coverFileToOpen, where the last existing file wins, so a cached pdf beats a
// cached jpeg.
constexpr QStringView kCacheExtensions[] = {u"jpeg", u"jpg", u"gif", u"bmp", u"pdf"};

QString extensionOf(QStringView location)
{
    const qsizetype dot = location.lastIndexOf(u'.');
    return dot < 0 ? QString() : location.sliced(dot + 1).toString();
}

}  // namespace

QStringList cachedCoverFiles(const QString& imageCache, QStringView code)
{
    const QString base = coverCacheBase(imageCache, code);
    QStringList files;
    // An empty base (a rejected code) gives an empty list, so nothing is deleted or looked for.
    if (base.isEmpty())
        return files;
    for (QStringView extension : kCacheExtensions)
        files << base + extension.toString();
    return files;
}

void forgetCachedCovers(const QString& imageCache, QStringView code, QStringView location)
{
    QStringList files = cachedCoverFiles(imageCache, code);
    const QString extension = extensionOf(location);
    // The address's own extension is added only for a web address whose code names cache files.
    // For an address whose last dot is in the host name, the slice after it holds a "/" and is
    // skipped.
    if (isCoverAddress(location) && !files.isEmpty() && !extension.isEmpty() && !extension.contains(u'/'))
        files << coverCacheBase(imageCache, code) + extension;
    for (const QString& file : files)
        QFile::remove(file);
}

AdoptedCover adoptCoverFile(const QString& imageCache, QStringView code, const QString& dropped)
{
    AdoptedCover result;
    const QString base = coverCacheBase(imageCache, code);
    // The suffix keeps its case: "scan.PNG" is stored as base + "PNG". A file without a suffix is
    // stored as the base alone, ending in ".".
    const QString extension = QFileInfo(dropped).suffix();
    if (base.isEmpty()) {
        result.error = QStringLiteral("このコードでは画像を保存できません。\r\n%1").arg(code.toString());
        return result;
    }
    bool exists = false;
    QString reason;
    // The read comes before anything in the cache is touched, so a missing or unreadable file
    // leaves the old covers in place.
    const QByteArray bytes = readWholeFile(dropped, &exists, &reason);
    if (!exists || !reason.isEmpty()) {
        result.error = fileFailureMessage(QStringLiteral("画像ファイルを読み込めませんでした。"), dropped,
                                          exists ? reason : QStringLiteral("ファイルが見つかりません。"));
        return result;
    }
    QDir().mkpath(imageCache);
    // No location is passed, so every listed extension is removed. The new file is then the only
    // cached cover for this code.
    forgetCachedCovers(imageCache, code);
    const QString target = base + extension;
    const WriteResult written = writeFileAtomically(target, bytes);
    if (!written) {
        result.error = fileFailureMessage(QStringLiteral("画像ファイルを保存できませんでした。"), target, written.error);
        return result;
    }
    result.ok = true;
    result.path = target;
    return result;
}

QString coverFileToOpen(const CoverFolders& folders, QStringView code, QStringView location)
{
    QString candidate;
    if (!location.isEmpty() && !isCoverAddress(location)) {
        const QString local = absoluteCoverPath(folders, location);
        if (QFileInfo(local).isFile())
            candidate = local;
    }
    // Each existing cached file overwrites the candidate. The stored local file is opened only
    // when no cached file exists.
    for (const QString& cached : cachedCoverFiles(folders.imageCache, code))
        if (QFileInfo(cached).isFile())
            candidate = cached;
    return candidate.isEmpty() ? folders.placeholder : candidate;
}

}  // namespace quillery
