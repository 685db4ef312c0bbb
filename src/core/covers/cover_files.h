#pragma once
// The entry form's operations on a volume's cover files in the image cache:
// taking a dropped picture over as the cover, forgetting cached covers so
// they are fetched again, and choosing the file a double click opens.

#include "covers/cover_location.h"

#include <QString>
#include <QStringList>

namespace quillery {

// The cache files a code may have, in the order they are looked for:
// jpeg, jpg, gif, bmp, pdf.
QStringList cachedCoverFiles(const QString& imageCache, QStringView code);

// Deletes the code's cached covers (and, for a web address, the one named
// with the address's extension), so the next refresh fetches it again.
void forgetCachedCovers(const QString& imageCache, QStringView code, QStringView location = {});

struct AdoptedCover {
    bool ok = false;
    QString path;   // the copy in the image cache: the new cover location
    QString error;  // why not, for the user (names the file)
};

// Takes `dropped` over as the cover of `code`: the code's old cached covers
// are removed and the file is copied to the cache as code + "." + its
// extension. Fails without touching the cache when the code cannot name a
// cache file or the file cannot be read.
AdoptedCover adoptCoverFile(const QString& imageCache, QStringView code, const QString& dropped);

// The file a double click on the cover opens: the stored location when it is
// an existing local file, replaced by each cached cover that exists (the last
// one found wins), else the placeholder.
QString coverFileToOpen(const CoverFolders& folders, QStringView code, QStringView location);

}  // namespace quillery
