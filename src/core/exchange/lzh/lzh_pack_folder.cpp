/*
 * Packs a folder into an LZH file in two stages. First it gathers every entry under the folder,
 * leaving out symbolic links, the archive file itself and restore staging folders, and sorts them
 * by relative path. If any name fails the CP932 check, nothing is packed. Otherwise FolderPacker
 * feeds each entry to an LzhWriter that writes into an in-memory buffer, and progress is counted
 * in file bytes over all files. Only a fully packed buffer is written to disk, atomically.
 */
#include "exchange/lzh/lzh_pack_folder.h"

#include "exchange/lzh/lzh_extract.h"
#include "exchange/lzh/lzh_writer.h"
#include "io/atomic_file.h"
#include "io/file_error.h"
#include "io/text_codec.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace quillery {
namespace {

struct SourceEntry {
    QString relativePath;
    QFileInfo info;
};

// A plain failure: not ok and not stopped, so callers treat it as an error rather than a user's
// stop.
LzhResult failure(const QString& message) { return {false, false, message}; }

std::vector<SourceEntry> collectEntries(const QDir& folder, const QString& archivePath)
{
    const QString archive = QFileInfo(archivePath).absoluteFilePath();
    std::vector<SourceEntry> entries;
    QDirIterator it(folder.absolutePath(),
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The archive may be written into the folder it packs: an older copy
        // of it does not go into the new one.
        if (info.isSymLink() || info.absoluteFilePath() == archive)
            continue;
        // A restore's staging folder left behind by a crash is not data.
        const QString relative = folder.relativeFilePath(info.absoluteFilePath());
        if (relative.startsWith(kRestoreStagingPrefix))
            continue;
        entries.push_back({relative, info});
    }
    // A folder sorts before its contents, as extractors expect.
    std::sort(entries.begin(), entries.end(), [](const SourceEntry& a, const SourceEntry& b) {
        return a.relativePath < b.relativePath;
    });
    return entries;
}

// A name passes only if encoding it to CP932 and decoding it back gives the same text, so a
// character CP932 cannot hold fails here instead of being stored altered.
bool nameFitsArchive(const QString& relativePath)
{
    return !relativePath.contains(u'\\') && decodeCp932(encodeCp932(relativePath)) == relativePath;
}

// Only regular files count toward the total, because m_done grows only when a file is added;
// folders add nothing to either.
qint64 totalFileBytes(const std::vector<SourceEntry>& entries)
{
    qint64 total = 0;
    for (const SourceEntry& e : entries)
        if (e.info.isFile())
            total += e.info.size();
    return total;
}

// Marks the result as stopped so the caller can tell a user's stop apart from an error.
LzhResult stoppedResult() { return {false, true, QStringLiteral("中断しました。")}; }

// Builds the archive in memory, so that the file on disk is only ever
// replaced by a complete archive.
class FolderPacker {
public:
    FolderPacker(const std::vector<SourceEntry>& entries, const LzhProgress& progress)
        : m_entries(entries), m_progress(progress), m_total(totalFileBytes(entries))
    {
        m_buffer.open(QIODevice::WriteOnly);
    }

    // Stops at the first entry that fails. writer.stopped() is checked first because a stop inside
    // compression sets only the writer's state. A read failure or a stop reported after a file is
    // recorded in m_failure instead.
    LzhResult pack()
    {
        LzhWriter writer(m_buffer);
        for (const SourceEntry& entry : m_entries) {
            if (addEntry(writer, entry))
                continue;
            if (writer.stopped())
                return stoppedResult();
            return m_failure.error.isEmpty() ? failure(writer.errorString()) : m_failure;
        }
        // Without the end mark the archive would be incomplete, so a failure here fails the whole
        // pack.
        if (!writer.finish())
            return failure(writer.errorString());
        return {true, false, {}};
    }

    const QByteArray& archiveBytes() const { return m_buffer.data(); }

private:
    bool addEntry(LzhWriter& writer, const SourceEntry& entry)
    {
        if (entry.info.isDir())
            return writer.addDirectory(entry.relativePath, entry.info.lastModified());
        bool exists = false;
        QString readError;
        // A file can vanish between collection and reading; it is then reported with the ENOENT
        // reason instead of an empty read error.
        const QByteArray content = readWholeFile(entry.info.absoluteFilePath(), &exists, &readError);
        if (!exists || !readError.isEmpty()) {
            m_failure = failure(fileFailureMessage(QStringLiteral("ファイルを読み込めません。"),
                                                   entry.info.absoluteFilePath(),
                                                   exists ? readError : fileErrorReason(ENOENT, FileAction::Read)));
            return false;
        }
        // Offsets per-chunk progress by the bytes of earlier files. For example, with files of 100
        // and 50 bytes, 20 bytes into the second file reports 120 of 150.
        const qint64 before = m_done;
        const auto onBytes = [&](qint64 bytesDone) {
            return !m_progress || m_progress(before + bytesDone, m_total);
        };
        if (!writer.addFile(entry.relativePath, content, entry.info.lastModified(), onBytes))
            return false;
        m_done += content.size();
        // Reports once more after each file, so progress also reaches the file's end when the
        // callback was not called inside compression.
        if (m_progress && !m_progress(m_done, m_total)) {
            m_failure = stoppedResult();
            return false;
        }
        return true;
    }

    // Both references must outlive the packer; writeLzhArchive keeps both alive for the packer's
    // whole lifetime.
    const std::vector<SourceEntry>& m_entries;
    const LzhProgress& m_progress;
    const qint64 m_total;
    qint64 m_done = 0;
    LzhResult m_failure;  // set when the failure is not the writer's own
    QBuffer m_buffer;
};

}  // namespace

LzhResult writeLzhArchive(const QString& archivePath, const QString& sourceFolder,
                          const LzhProgress& progress)
{
    const QDir folder(sourceFolder);
    // The empty-string check is needed because QDir on an empty path means the current directory.
    if (sourceFolder.isEmpty() || !folder.exists())
        return failure(QStringLiteral("フォルダが見つかりません。\n%1").arg(sourceFolder));

    const std::vector<SourceEntry> entries = collectEntries(folder, archivePath);
    // Every name is checked before any compression, so a name that does not fit costs no packing
    // work.
    for (const SourceEntry& entry : entries)
        if (!nameFitsArchive(entry.relativePath))
            return failure(QStringLiteral("このファイル名はLZHファイルに保存できません。\n%1")
                               .arg(entry.relativePath));

    FolderPacker packer(entries, progress);
    const LzhResult packed = packer.pack();
    if (!packed)
        return packed;

    // Reached only after a complete pack, so a stop or an error leaves any existing archive file
    // untouched.
    const WriteResult written = writeFileAtomically(archivePath, packer.archiveBytes());
    if (!written)
        return failure(fileFailureMessage(QStringLiteral("LZHファイルを保存できません。"), archivePath, written.error));
    return packed;
}

}  // namespace quillery
