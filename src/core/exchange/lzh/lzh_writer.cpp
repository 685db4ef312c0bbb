/*
 * Turns each entry into a level-2 header built with encodeLevel2Header, followed for files by the
 * data bytes, written to the device in that order; the first failed write records the device's
 * error string.
 */
#include "exchange/lzh/lzh_writer.h"

#include "exchange/lzh/crc16.h"
#include "exchange/lzh/lzh_header.h"
#include "io/text_codec.h"

#include <limits>

namespace quillery {
namespace {

constexpr char kFolderSeparator = char(0xFF);

struct SplitName {
    QByteArray folder;
    QByteArray fileName;
};

// "a/b/c.txt" becomes folder "a\xFFb\xFF" and name "c.txt"; a folder path
// keeps all its parts in the folder field.
SplitName splitName(const QString& path, bool isDirectory)
{
    QStringList parts = path.split(u'/');
    // A folder path ending in "/" would otherwise leave an empty last part and add an empty folder
    // name.
    if (isDirectory && !parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    SplitName name;
    // A top-level file such as "c.txt" leaves the folder field empty, and encodeLevel2Header then
    // writes no folder header.
    if (!isDirectory)
        name.fileName = encodeCp932(parts.takeLast());
    for (const QString& part : parts)
        name.folder += encodeCp932(part) + kFolderSeparator;
    return name;
}

quint32 unixTime(const QDateTime& modified)
{
    const qint64 seconds = modified.isValid() ? modified.toSecsSinceEpoch() : 0;
    // Invalid times become 0, times before 1970 clamp to 0, and times past the 32-bit range clamp
    // to its maximum.
    return quint32(std::clamp<qint64>(seconds, 0, std::numeric_limits<quint32>::max()));
}

}  // namespace

bool LzhWriter::addDirectory(const QString& path, const QDateTime& modified)
{
    const SplitName name = splitName(path, true);
    LzhHeaderFields fields;
    fields.method = "-lhd-";
    fields.unixTime = unixTime(modified);
    fields.folder = name.folder;
    fields.attribute = kLzhAttributeDirectory;
    return write(encodeLevel2Header(fields));
}

bool LzhWriter::addFile(const QString& path, QByteArrayView content, const QDateTime& modified,
                        const Lh5Progress& progress)
{
    // The packed and original sizes are 32-bit header fields, so larger content cannot be
    // described.
    if (quint64(content.size()) > std::numeric_limits<quint32>::max()) {
        m_error = QStringLiteral("4GB以上のファイルはLZHファイルに保存できません。\n%1").arg(path);
        return false;
    }
    const Lh5Result packed = compressLh5(content, progress);
    if (packed.outcome == Lh5Outcome::Stopped) {
        // Sets m_stopped so callers can tell a stop from a failure, even though both return false.
        m_stopped = true;
        m_error = QStringLiteral("中断しました。");
        return false;
    }
    const bool compressed = packed.outcome == Lh5Outcome::Compressed;
    // Anything not reported as Compressed is stored as it is under -lh0-, while the CRC is always
    // taken over the original content.
    const QByteArrayView data = compressed ? QByteArrayView(packed.bytes) : content;

    const SplitName name = splitName(path, false);
    LzhHeaderFields fields;
    fields.method = compressed ? "-lh5-" : "-lh0-";
    fields.packedSize = quint32(data.size());
    fields.originalSize = quint32(content.size());
    fields.unixTime = unixTime(modified);
    fields.dataCrc = crc16(content);
    fields.folder = name.folder;
    fields.fileName = name.fileName;
    fields.attribute = kLzhAttributeArchive;
    // The data is written only if the header was written.
    return write(encodeLevel2Header(fields)) && write(data);
}

bool LzhWriter::finish()
{
    // A single zero byte, which readers take as the end of the archive.
    return write(QByteArrayView("\0", 1));
}

bool LzhWriter::write(QByteArrayView bytes)
{
    if (m_out.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    m_error = m_out.errorString();
    return false;
}

}  // namespace quillery
