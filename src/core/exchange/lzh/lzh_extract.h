#pragma once
// Extracts an LZH archive over a folder, all or nothing as far as the
// archive goes: every name is checked before anything is written, the
// files are unpacked into a hidden staging folder inside the target first
// (so every move stays on the target's file system), and only a completely
// unpacked archive is moved in, replacing files of the same names. A
// refused, corrupt or truncated archive leaves the target as it was.

#include "exchange/lzh/lzh_result.h"

#include <QString>

namespace quillery {

// The staging folder's name inside the target, and the start shared by all
// such names (a backup leaves one behind by a crash out).
inline const QString kRestoreStagingPattern = QStringLiteral(".quillery-restore-XXXXXX");
inline const QString kRestoreStagingPrefix = QStringLiteral(".quillery-restore-");

// Symbolic links and other special entries are skipped, never created.
LzhResult extractLzhArchive(const QString& archivePath, const QString& targetFolder,
                            const LzhProgress& progress = {});

}  // namespace quillery
