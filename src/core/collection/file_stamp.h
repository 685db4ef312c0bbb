#pragma once
// How the program tells whether the collection file is still the one it
// loaded. The user sees the two-second stamp; the check itself compares the
// file's full-resolution modification time, size and inode, so another
// writer is noticed even within the same second and at the same length.

#include <QString>

namespace quillery {

// The file's last-write time in local time, "yyyy/MM/dd HH:mm:ss", at the
// resolution of the DOS date-time format (even seconds); empty when the file
// does not exist.
QString FileStamp(const QString& path);

struct FileIdentity {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;

    static FileIdentity of(const QString& path);
    bool operator==(const FileIdentity&) const = default;
};

}  // namespace quillery
