#pragma once
// Packs a whole folder into an LZH archive: every file and subfolder with
// its path relative to the folder. The archive replaces the target file
// atomically, so a failure leaves an older archive of that name untouched.

#include "exchange/lzh/lzh_result.h"

#include <QString>

namespace quillery {

// Symbolic links in the folder are left out. A name that CP932 cannot hold
// exactly (or that contains "\", a folder separator to Windows tools)
// stops the whole archive with a message naming the file.
LzhResult writeLzhArchive(const QString& archivePath, const QString& sourceFolder,
                          const LzhProgress& progress = {});

}  // namespace quillery
