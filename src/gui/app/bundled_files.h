#pragma once
// Files the program carries inside itself and writes out where the rest of
// the system expects them: the placeholder cover image and the user manual.

#include "io/atomic_file.h"

#include <QString>

namespace quillery::gui {

inline const QString kPlaceholderImageResource = QStringLiteral(":/quillery/noimage.jpg");
inline const QString kManualResource = QStringLiteral(":/quillery/readme/index.html");

// Writes the resource to `path` unless a file is already there.
WriteResult writeBundledFileIfMissing(const QString& resource, const QString& path);
// Writes the resource to `path` unless the file there already has its bytes,
// so an updated program brings its updated manual along.
WriteResult writeBundledFileIfChanged(const QString& resource, const QString& path);

}  // namespace quillery::gui
