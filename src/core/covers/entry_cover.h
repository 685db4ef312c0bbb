#pragma once
// The rules of the entry form's cover area: the caption under the
// thumbnail, which commands of its popup menu apply to the cover field,
// and keeping a copy of the cover on a disk of the user's choosing.

#include "covers/cover_location.h"

#include <QString>
#include <QStringView>

namespace quillery {

// The thumbnail's caption: the title, then " " + the volume + the volume's
// item name, unless the volume is the single-volume marker or empty.
QString entryCoverCaption(QStringView title, QStringView volume, QStringView volumeName,
                          QStringView singleVolumeMarker);

// The popup's two commands for a cover field: both apply to a web address;
// to an empty field only the refresh (it fetches the code's cover anew);
// neither to a local file, which is the user's own.
struct CoverMenuState {
    bool saveToDisk = false;
    bool refresh = false;
};
CoverMenuState coverMenuState(QStringView location);

// The name the save dialog proposes: the code, "." and the extension of
// the cover field (the text after its last ".").
QString proposedCoverFileName(QStringView code, QStringView location);

struct SavedCover {
    bool ok = false;
    QString error;  // for the user: what failed, the file and why
};

// Keeps the cover of `code` as `chosen`: the cached cover named with the
// field's extension is moved there (replacing a file of that name), or,
// when the cache has none, the address in the field is downloaded there.
SavedCover saveCoverToDisk(const QString& imageCache, QStringView code, QStringView location, const QString& chosen,
                           const CoverFetch& fetch);

}  // namespace quillery
