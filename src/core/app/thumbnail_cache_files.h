#pragma once
// The thumbnail caches of the detail and find lists (temp/D.dat, temp/F.dat).
// They are emptied when the main window is made, stay open while it lives and
// are truncated and closed when it goes, so no stale thumbnails outlive a run.

#include <QFile>
#include <QString>

namespace quillery {

class ThumbnailCacheFiles {
public:
    ThumbnailCacheFiles() = default;
    ThumbnailCacheFiles(const ThumbnailCacheFiles&) = delete;
    ThumbnailCacheFiles& operator=(const ThumbnailCacheFiles&) = delete;
    ~ThumbnailCacheFiles() { close(); }

    // Creates or empties both files and keeps them open. False with *error set
    // when one cannot be opened; the other stays usable.
    bool open(const QString& detailPath, const QString& findPath, QString* error = nullptr);
    // Truncates both to zero length and closes them.
    void close();

    QFile& detailCache() { return detail_; }
    QFile& findCache() { return find_; }

private:
    QFile detail_;
    QFile find_;
};

}  // namespace quillery
