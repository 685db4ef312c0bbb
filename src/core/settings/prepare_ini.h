#pragma once
// Settings files from older versions may be in CP932 or UTF-8; preparing a
// file rewrites it as UTF-16 LE with byte-order mark so every later reader
// sees one encoding.

#include "io/atomic_file.h"

#include <QString>

namespace quillery {

// Rewrites an existing file at once (also when it already is UTF-16); a
// missing file is left missing and counts as success.
WriteResult PrepareIniFile(const QString& path);

}  // namespace quillery
