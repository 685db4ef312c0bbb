/*
 * Handles the cover area of the entry form: it builds the thumbnail caption, decides which popup
 * commands apply, and saves a cover to a path the user picks. saveCoverToDisk first looks in the
 * image cache for a file named coverCacheBase(code) followed by the field's extension, and moves
 * it to the chosen path. Otherwise it downloads the field's address into a ".download" file next
 * to the chosen path, reads it back and writes it out. Both routes end in writeChosen, and any
 * failure comes back as a SavedCover carrying a message for the user.
 */
#include "covers/entry_cover.h"

#include "io/atomic_file.h"
#include "io/file_error.h"

#include <QFile>
#include <QFileInfo>

namespace quillery {
namespace {

QStringView extensionOf(QStringView location)
{
    const qsizetype dot = location.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : location.sliced(dot + 1);
}

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a file that does not exist, so a missing `a` never counts as
    // the same file. This keeps moveCached from deleting a file it has just kept in place.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Puts `bytes` at `chosen` in one step: a file already there is replaced
// only once the new one is complete, so a failure never costs the old one.
SavedCover writeChosen(const QString& chosen, const QByteArray& bytes)
{
    SavedCover result;
    const WriteResult written = writeFileAtomically(chosen, bytes);
    if (!written) {
        result.error = fileFailureMessage(QStringLiteral("画像ファイルを保存できませんでした。"), chosen, written.error);
        return result;
    }
    result.ok = true;
    return result;
}

SavedCover moveCached(const QString& cached, const QString& chosen)
{
    // When the cache file is itself the chosen file, copying it and then removing the cache would
    // destroy the only copy.
    if (sameFile(cached, chosen))
        return {true, {}};
    bool exists = false;
    QString reason;
    const QByteArray bytes = readWholeFile(cached, &exists, &reason);
    if (!exists || !reason.isEmpty())
        return {false, fileFailureMessage(QStringLiteral("画像ファイルを読み込めませんでした。"), cached, reason)};
    SavedCover result = writeChosen(chosen, bytes);
    // The cache copy is removed only after the chosen file has been written; a failed removal is
    // not reported.
    if (result.ok)
        QFile::remove(cached);
    return result;
}

SavedCover downloadTo(QStringView address, const QString& chosen, const CoverFetch& fetch)
{
    const QString failed = QStringLiteral("画像をダウンロードできませんでした。");
    // Both a non-cover address and a missing fetch callback give the download message, with the
    // address as the reason.
    if (!isCoverAddress(address) || !fetch)
        return {false, fileFailureMessage(failed, chosen, address.toString())};
    // Fetched beside the chosen file first: a failed transfer must not take
    // the file the user chose to replace.
    const QString partial = chosen + QStringLiteral(".download");
    const bool started = fetch(address.toString(), partial);
    bool exists = false;
    QString reason;
    const QByteArray bytes = started ? readWholeFile(partial, &exists, &reason) : QByteArray();
    // The partial file is removed whether the fetch worked or not; an empty download counts as a
    // failure.
    QFile::remove(partial);
    if (!started || !exists || bytes.isEmpty())
        return {false, fileFailureMessage(failed, chosen, address.toString())};
    return writeChosen(chosen, bytes);
}

}  // namespace

QString entryCoverCaption(QStringView title, QStringView volume, QStringView volumeName,
                          QStringView singleVolumeMarker)
{
    QString caption = title.toString();
    // Title "A", volume "3" and volume name "N" give "A 3N"; an empty volume, or one equal to the
    // marker, leaves just "A".
    if (!volume.isEmpty() && volume != singleVolumeMarker)
        caption += u' ' + volume.toString() + volumeName.toString();
    return caption;
}

CoverMenuState coverMenuState(QStringView location)
{
    if (isCoverAddress(location))
        return {true, true};
    // A web address enables both commands. An empty field enables only refresh. Any other text,
    // such as a local path, enables neither.
    return {false, location.isEmpty()};
}

QString proposedCoverFileName(QStringView code, QStringView location)
{
    // Code "123" with "x/c.png" gives "123.png"; a field with no dot gives "123." with a trailing
    // dot.
    return code.toString() + u'.' + extensionOf(location).toString();
}

SavedCover saveCoverToDisk(const QString& imageCache, QStringView code, QStringView location, const QString& chosen,
                           const CoverFetch& fetch)
{
    const QString base = coverCacheBase(imageCache, code);
    const QStringView extension = extensionOf(location);
    // With no cache base, or an unusable extension, the cache is skipped and the address is
    // downloaded.
    if (!base.isEmpty() && !extension.isEmpty() && !extension.contains(u'/')) {
        const QString cached = base + extension.toString();
        if (QFileInfo(cached).isFile())
            return moveCached(cached, chosen);
    }
    return downloadTo(location, chosen, fetch);
}

}  // namespace quillery
