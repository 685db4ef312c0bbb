/*
 * Extracts an LZH archive in two stages. extractLzhArchive lists the archive, refuses it when any
 * entry name is unsafe, and sums the file sizes for progress. StagingExtractor then unpacks each
 * entry into a temporary folder inside the target, and moveIntoTarget renames the staged files
 * over the target's. A failure in listing, in unpacking or in the file-versus-folder check returns
 * before anything is moved into place, and the temporary folder is removed when extractLzhArchive
 * returns.
 */
#include "exchange/lzh/lzh_extract.h"

#include "exchange/lzh/lzh_entry_path.h"
#include "exchange/lzh/lzh_reader.h"
#include "io/atomic_file.h"
#include "io/file_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace quillery {
namespace {

// The result is neither a success nor a stop, and carries the message.
LzhResult failure(const QString& message) { return {false, false, message}; }

// Creates the folder and the folders above it; the reason it could not, or
// nothing.
QString makeFolder(const QString& path)
{
    // The error_code overload reports failure instead of throwing; a folder that already exists is
    // no error.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (!error)
        return {};
    return fileErrorReason(error.value());
}

LzhResult folderFailure(const QString& path, const QString& reason)
{
    return failure(fileFailureMessage(QStringLiteral("フォルダを作成できません。"), path, reason));
}

LzhResult writeFailure(const QString& path, const QFileDevice& file)
{
    return failure(fileFailureMessage(QStringLiteral("ファイルを書き込めません。"), path, fileErrorReason(file)));
}

LzhResult unsafeEntry(const QString& name)
{
    return failure(QStringLiteral("LZHファイルに展開先フォルダの外を指す項目があるため、展開を中止しました。\n%1")
                       .arg(name));
}

LzhResult corruptArchive(const QString& archivePath, const QString& reason)
{
    return failure(QStringLiteral("LZHファイルが壊れているため、展開を中止しました。\n%1\n%2")
                       .arg(archivePath, reason));
}

// Unpacks the archive into the staging folder.
class StagingExtractor {
public:
    StagingExtractor(const QString& archivePath, const QString& stagingRoot,
                     const LzhProgress& progress, qint64 total)
        : m_archivePath(archivePath), m_root(stagingRoot), m_progress(progress), m_total(total)
    {
    }

    LzhResult run()
    {
        LzhReader reader;
        // An archive that cannot be opened is reported as corrupt, with the reader's reason.
        if (!reader.open(m_archivePath))
            return corruptArchive(m_archivePath, reader.errorString());
        LzhEntry entry;
        for (;;) {
            switch (reader.next(entry)) {
            case LzhReader::Next::End:
                return {true, false, {}};
            case LzhReader::Next::Error:
                return corruptArchive(m_archivePath, reader.errorString());
            case LzhReader::Next::Entry:
                // The first entry that fails ends the whole run with its result.
                if (LzhResult result = extractEntry(reader, entry); !result)
                    return result;
                break;
            }
        }
    }

private:
    LzhResult extractEntry(LzhReader& reader, const LzhEntry& entry)
    {
        const std::optional<QString> relative = safeRelativePath(entry.path);
        if (!relative)
            return unsafeEntry(entry.path);
        // Names that reduce to nothing, such as "." or "./", stand for the staging root and are
        // skipped.
        if (relative->isEmpty())
            return {true, false, {}};
        const QString path = m_root.filePath(*relative);
        switch (entry.kind) {
        case LzhEntry::Kind::Directory:
            if (const QString reason = makeFolder(path); !reason.isEmpty())
                return folderFailure(path, reason);
            return {true, false, {}};
        case LzhEntry::Kind::File:
            return extractFile(reader, entry, path);
        // Links and other entry kinds are passed over, so only folders and regular files are
        // staged.
        case LzhEntry::Kind::Symlink:
        case LzhEntry::Kind::Other:
            return {true, false, {}};
        }
        return {true, false, {}};
    }

    LzhResult extractFile(LzhReader& reader, const LzhEntry& entry, const QString& path)
    {
        // The file's parent folders are made even when the archive lists no folder entry for them.
        if (const QString reason = makeFolder(QFileInfo(path).path()); !reason.isEmpty())
            return folderFailure(QFileInfo(path).path(), reason);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return writeFailure(path, file);
        bool stopped = false;
        // After Truncate this is normally 0; the check below compares the bytes added with
        // entry.size.
        const qint64 before = file.size();
        const auto onBytes = [&](qint64 bytes) {
            m_done += bytes;
            // m_done runs across all files, so progress is measured against the whole archive's
            // total.
            stopped = m_progress && !m_progress(m_done, m_total);
            return !stopped;
        };
        // A failed copy is sorted three ways: a stop asked for by the callback, a write error on
        // the file, and otherwise bad archive data.
        if (!reader.copyData(file, onBytes)) {
            if (stopped)
                return {false, true, QStringLiteral("中断しました。")};
            if (file.error() != QFileDevice::NoError)
                return writeFailure(path, file);
            return corruptArchive(m_archivePath, entry.path + QStringLiteral(": ") + reader.errorString());
        }
        if (!file.flush())
            return writeFailure(path, file);
        // Data that is shorter or longer than the header says counts as a corrupt archive.
        if (file.size() - before != entry.size)
            return corruptArchive(m_archivePath, entry.path);
        // On disk before it is moved over the data folder's file.
        if (::fsync(file.handle()) != 0)
            return failure(fileFailureMessage(QStringLiteral("ファイルを書き込めません。"), path, fileErrorReason(errno)));
        // The timestamp is restored only when the header has one; a failure to set it is ignored.
        if (entry.modified.isValid())
            file.setFileTime(entry.modified, QFileDevice::FileModificationTime);
        return {true, false, {}};
    }

    QString m_archivePath;
    QDir m_root;
    const LzhProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

struct StagedItem {
    QString relative;
    bool isDir;
};

std::vector<StagedItem> stagedItems(const QDir& staging)
{
    std::vector<StagedItem> items;
    // Hidden and system entries are included so that dot files are moved as well.
    QDirIterator it(staging.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        items.push_back({staging.relativeFilePath(it.filePath()), it.fileInfo().isDir()});
    }
    // Sorting by path puts each folder before its contents ("a" before "a/b"), so folders exist
    // before their files are renamed into them.
    std::sort(items.begin(), items.end(),
              [](const StagedItem& a, const StagedItem& b) { return a.relative < b.relative; });
    return items;
}

// A file where the archive has a folder, or the other way round, cannot be
// replaced; found before anything is moved, it leaves the target untouched.
std::optional<QString> firstConflict(const std::vector<StagedItem>& items, const QDir& target)
{
    for (const StagedItem& item : items) {
        const QFileInfo existing(target.filePath(item.relative));
        // A dangling link does not exist but is still a link, so it is checked rather than
        // skipped.
        if (!existing.exists() && !existing.isSymLink())
            continue;
        // The kinds differ (such as a staged folder "docs" and an existing file "docs"), or a
        // staged folder would land on a link.
        if (item.isDir != existing.isDir() || (item.isDir && existing.isSymLink()))
            return item.relative;
    }
    return std::nullopt;
}

LzhResult moveIntoTarget(const QDir& staging, const QString& targetFolder)
{
    const QDir target(targetFolder);
    const std::vector<StagedItem> items = stagedItems(staging);
    if (const std::optional<QString> conflict = firstConflict(items, target))
        return failure(QStringLiteral("同じ名前のファイルとフォルダがあるため、展開できません。\n%1")
                           .arg(target.filePath(*conflict)));
    std::set<QString> changedFolders;
    for (const StagedItem& item : items) {
        const QString destination = target.filePath(item.relative);
        if (item.isDir) {
            // Folders are created, not moved, so an existing folder gets the archive's files
            // merged into it.
            if (const QString reason = makeFolder(destination); !reason.isEmpty())
                return folderFailure(destination, reason);
            changedFolders.insert(QFileInfo(destination).path());
            continue;
        }
        // rename() replaces an existing file in one step; staging inside the
        // data folder keeps it on the same file system.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(staging.filePath(item.relative)).toStdString(),
                                QFile::encodeName(destination).toStdString(), error);
        // The first failing rename ends the move; files renamed before it stay in their new place.
        if (error)
            return failure(fileFailureMessage(QStringLiteral("ファイルを置き換えられません。"), destination,
                                              fileErrorReason(error.value())));
        changedFolders.insert(QFileInfo(destination).path());
    }
    // The restored files survive a power loss only once their folders are
    // on disk as well.
    for (const QString& folder : changedFolders)
        syncFolder(folder);
    return {true, false, {}};
}

}  // namespace

LzhResult extractLzhArchive(const QString& archivePath, const QString& targetFolder,
                            const LzhProgress& progress)
{
    // The whole listing is checked first, so an unsafe name stops the extraction before any file
    // is written.
    const LzhListing listing = listLzhArchive(archivePath);
    if (!listing.ok)
        return corruptArchive(archivePath, listing.error);
    qint64 total = 0;
    for (const LzhEntry& entry : listing.entries) {
        if (!safeRelativePath(entry.path))
            return unsafeEntry(entry.path);
        // Only file entries add to the total that progress is measured against.
        if (entry.kind == LzhEntry::Kind::File)
            total += entry.size;
    }

    // Staging inside the target keeps every final move on one file system,
    // even when the data folder is a drive of its own or its parent may not
    // be written; the staging folder goes away on success and failure alike.
    const QString target = QDir::cleanPath(QDir(targetFolder).absolutePath());
    // The target is made absolute and cleaned first, so the staging pattern and the later relative
    // paths resolve against one fixed folder.
    if (const QString reason = makeFolder(target); !reason.isEmpty())
        return folderFailure(target, reason);
    // QTemporaryDir removes the staging folder when it goes out of scope, on every return path
    // below.
    QTemporaryDir staging(QDir(target).filePath(kRestoreStagingPattern));
    if (!staging.isValid())
        return failure(fileFailureMessage(QStringLiteral("作業フォルダを作成できません。"), target,
                                          fileErrorReasonFromText(staging.errorString())));

    // A failed or stopped unpack returns before moveIntoTarget, leaving the target's earlier files
    // unchanged.
    if (LzhResult unpacked = StagingExtractor(archivePath, staging.path(), progress, total).run(); !unpacked)
        return unpacked;
    // Staged files are renamed into the target only after every entry has unpacked.
    return moveIntoTarget(QDir(staging.path()), target);
}

}  // namespace quillery
