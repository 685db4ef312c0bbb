/*
 * Opens the detail and find thumbnail caches emptied and keeps them in this object; close() cuts
 * each open one to zero length and then closes it, skipping a file that never opened.
 */
#include "app/thumbnail_cache_files.h"

#include "io/file_error.h"

namespace quillery {
namespace {

bool openEmptied(QFile& file, const QString& path, QString* error)
{
    file.setFileName(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return true;
    if (error)
        *error = fileFailureMessage(QStringLiteral("ファイルを作成できませんでした。"), path, fileErrorReason(file));
    return false;
}

void truncateAndClose(QFile& file)
{
    if (!file.isOpen())
        return;
    file.resize(0);
    file.close();
}

}  // namespace

bool ThumbnailCacheFiles::open(const QString& detailPath, const QString& findPath, QString* error)
{
    // Both files are tried even when the first fails, so one can still be used; when both fail,
    // *error holds the second file's message.
    const bool detailOpen = openEmptied(detail_, detailPath, error);
    const bool findOpen = openEmptied(find_, findPath, error);
    return detailOpen && findOpen;
}

void ThumbnailCacheFiles::close()
{
    truncateAndClose(detail_);
    truncateAndClose(find_);
}

}  // namespace quillery
