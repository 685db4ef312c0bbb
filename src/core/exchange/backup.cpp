/*
 * Carries out the backup command. MakeBackup dispatches on the type to an archive of the data
 * folder, a byte copy of the collection file, or a write of the loaded table as text, and shows
 * the success message once for all of them. Each helper reports its own failure. RestoreArchive
 * extracts the archive and only then asks the host to run the main load, so everything in memory
 * follows the restored files.
 */
#include "exchange/backup.h"

#include "collection/undo_snapshot.h"
#include "collection/whole_table_write.h"
#include "exchange/lzh/lzh_extract.h"
#include "exchange/lzh/lzh_pack_folder.h"
#include "exchange/record_file_writer.h"
#include "io/file_error.h"

#include <QFileInfo>

namespace quillery {
namespace {

const QString kSaved = QStringLiteral("保存しました");

QString saveFailedMessage(const QString& path, const QString& reason)
{
    return fileFailureMessage(QStringLiteral("保存できませんでした。"), path, reason);
}

bool backupArchive(const QString& target, const QString& dataFolder, UserMessages& messages,
                   const LzhProgress& progress)
{
    const LzhResult result = writeLzhArchive(target, dataFolder, progress);
    // A stop requested through the progress shows no message; only a failure that was not a stop
    // is reported.
    if (!result && !result.stopped)
        messages.error(saveFailedMessage(target, result.error));
    return result.ok;
}

bool backupCollectionCopy(const QString& target, const CollectionStore& store, UserMessages& messages)
{
    const QString& source = store.collectionPath();
    // The copy needs the collection file itself on disk; a missing file is reported together with
    // its path.
    if (!QFileInfo(source).isFile()) {
        messages.error(saveFailedMessage(target, QStringLiteral("データファイルがありません。\r\n") + source));
        return false;
    }
    // Absolute paths are compared, so a relative name of the collection file is caught too. The
    // call is kept for its warning, and no save-failed message is added.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
        CopyFileReplacing(source, source, messages);  // refuses with its own warning
        return false;
    }
    QString reason;
    // CopyFileReplacing fills `reason`, which becomes the second part of the error text.
    if (!CopyFileReplacing(source, target, messages, &reason)) {
        messages.error(saveFailedMessage(target, reason));
        return false;
    }
    return true;
}

bool backupText(const QString& target, const QString& encoding, const CollectionStore& store,
                UserMessages& messages)
{
    // A text backup is the table, not the file: from an incomplete load it
    // would hold only part of the collection.
    if (refuseWholeTableWrite(store, messages))
        return false;
    // The encoding comes from backupTextEncoding, so each text type writes the same table in its
    // own encoding.
    const WriteResult written = SaveRecordsAs(store.table(), target, encoding);
    if (!written)
        messages.error(saveFailedMessage(target, written.error));
    return written.ok;
}

}  // namespace

std::optional<BackupType> backupTypeForPath(const QString& path)
{
    // The suffix is taken after the last dot and lowered: "Backup.LZH" and "a.tar.lzh" both give
    // Lzh, and a name without a dot gives nothing.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"lzh")
        return BackupType::Lzh;
    if (suffix == u"qlx")
        return BackupType::OwnBackup;
    if (suffix == u"csv")
        return BackupType::UnicodeText;
    return std::nullopt;
}

QString backupTextEncoding(BackupType type)
{
    switch (type) {
    case BackupType::ShiftJisText: return QStringLiteral("SHIFTJIS");
    case BackupType::UnicodeText: return QStringLiteral("UNICODE");
    case BackupType::Utf8Text: return QStringLiteral("UTF8");
    // Lzh and OwnBackup fall here; MakeBackup never hands them to backupText.
    default: return {};
    }
}

QString lowerCasedFileName(const QString& path)
{
    // With no "/" lastIndexOf gives -1, so slash + 1 is 0 and the whole name is lowered:
    // "Dir/Back.LZH" becomes "Dir/back.lzh", and "Back.LZH" becomes "back.lzh".
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + path.mid(slash + 1).toLower();
}

bool MakeBackup(BackupType type, const QString& target, const QString& dataFolder, const CollectionStore& store,
                UserMessages& messages, const LzhProgress& progress)
{
    bool saved = false;
    switch (type) {
    case BackupType::Lzh: saved = backupArchive(target, dataFolder, messages, progress); break;
    case BackupType::OwnBackup: saved = backupCollectionCopy(target, store, messages); break;
    // This covers the three text types.
    default: saved = backupText(target, backupTextEncoding(type), store, messages); break;
    }
    if (saved)
        messages.information(kSaved);
    return saved;
}

bool isArchiveToRestore(const QString& path) { return path.toLower().contains(u".lzh"); }

bool RestoreArchive(const QString& archivePath, const QString& dataFolder, UserMessages& messages, AppHost& host,
                    const LzhProgress& progress)
{
    const LzhResult result = extractLzhArchive(archivePath, dataFolder, progress);
    if (!result) {
        if (!result.stopped)
            messages.error(QStringLiteral("復元できませんでした。\r\n") + archivePath + QStringLiteral("\r\n")
                           + result.error);
        return false;
    }
    // This is reached only after a complete extraction, so a failed one leaves the loaded data
    // untouched.
    host.runMainLoad();
    return true;
}

}  // namespace quillery
