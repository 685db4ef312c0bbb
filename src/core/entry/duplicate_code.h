#pragma once
// Whether the collection already holds a volume with a product code.

#include "collection/record.h"

#include <QString>

namespace quillery {

// True when a volume's ISBN, normalised like a typed code (ISBNCD), equals
// `normalisedCode`.
bool hasVolumeWithCode(const RecordTable& table, const QString& normalisedCode);

}  // namespace quillery
