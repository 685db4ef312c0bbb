#pragma once
// The cover file of a volume, as the pocket catalogue sends it: only through
// the cover location rules for that record (a cached download, else the
// stored file), never a path from a request. Web addresses not yet cached
// and the placeholder count as no cover.

#include "collection/record.h"
#include "covers/cover_location.h"

#include <QString>

namespace quillery {

// The existing local file the preview would show for `volume`; empty when
// there is none.
QString pocketCoverFile(const CoverFolders& folders, const TBase& volume);

}  // namespace quillery
