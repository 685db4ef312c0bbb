/*
 * Both functions stat the path and return an empty value when that fails; FileStamp yields a
 * display text, FileIdentity::of the exact facts compared to notice another writer.
 */
#include "collection/file_stamp.h"

#include <QDateTime>
#include <QFile>
#include <sys/stat.h>

namespace quillery {

QString FileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Clearing the lowest bit rounds down to an even second: 1001 becomes 1000.
    const qint64 evenSeconds = qint64(st.st_mtim.tv_sec) & ~qint64(1);
    return QDateTime::fromSecsSinceEpoch(evenSeconds).toString(u"yyyy/MM/dd HH:mm:ss");
}

FileIdentity FileIdentity::of(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    FileIdentity id;
    id.exists = true;
    id.size = st.st_size;
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.inode = st.st_ino;
    return id;
}

}  // namespace quillery
