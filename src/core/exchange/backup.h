#pragma once
// The backup command's five forms and the restore of an archive.
//
// A backup is an LZH archive of the whole data folder (subfolders with
// their relative paths), the program's own backup (a byte copy of the
// collection file), or the collection table as delimited text in
// Shift-JIS, UTF-16 or UTF-8. Restoring an archive unpacks it over the data
// folder and then rebuilds everything from disk.

#include "app/app_host.h"
#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "exchange/lzh/lzh_result.h"

#include <QString>
#include <optional>

namespace quillery {

// In the order of the save dialog's file types.
enum class BackupType { Lzh, OwnBackup, ShiftJisText, UnicodeText, Utf8Text };

// The type a file name implies: ".lzh", ".qlx", ".csv" (UTF-16 text);
// nothing for any other extension.
std::optional<BackupType> backupTypeForPath(const QString& path);

// The record file encoding of a text type ("SHIFTJIS", "UNICODE", "UTF8");
// empty for the other types.
QString backupTextEncoding(BackupType type);

// The chosen name in small letters, as the program stores its backups. Only
// the file name is lowered: the folders are the user's and keep their case.
QString lowerCasedFileName(const QString& path);

// Writes the backup and says "保存しました"; any failure is reported and
// leaves an existing file of that name as it was.
bool MakeBackup(BackupType type, const QString& target, const QString& dataFolder, const CollectionStore& store,
                UserMessages& messages, const LzhProgress& progress = {});

// True for a chosen import file that is restored instead of imported: its
// name in small letters contains ".lzh" anywhere.
bool isArchiveToRestore(const QString& path);

// Unpacks the archive over the data folder (all or nothing: a refused,
// corrupt or truncated archive changes nothing) and runs the main load
// sequence. False, after the reason was shown, when nothing was restored.
bool RestoreArchive(const QString& archivePath, const QString& dataFolder, UserMessages& messages, AppHost& host,
                    const LzhProgress& progress = {});

}  // namespace quillery
