#pragma once
// Saving and deleting one volume of the entry form through the guarded
// rewrite. A store operation that abandoned its write (a newer file, a
// failed recovery) ends the command: what would follow acts on a form and
// lists that the reload has made meaningless.

#include "collection/collection_store.h"
#include "entry/volume_line.h"

#include <vector>

namespace quillery {

struct SaveRequest {
    int shownRecord = -1;       // the record shown; -1 for a new volume
    bool visible = true;        // a visible form refuses an empty title
    QString titleCaption;       // display name of item 2, for the warning
    QString singleVolumeMarker;
    bool itemRevision = false;  // copy changed grouped items to the siblings
    TitleIdentity identity;
    QString identitySnapshot;   // TitleKeyGet when the volume was loaded
    std::vector<int> volumeList;  // record numbers of the title's volumes
};

enum class SaveResult { Saved, TitleMissing, Abandoned };

struct SaveOutcome {
    SaveResult result = SaveResult::Abandoned;
    int record = -1;  // the saved volume's record number
    QString line;     // the saved line: the new unchanged snapshot
};

// Save of the entry form. `form` takes the stored values (trimmed title,
// single-volume marker, normalised dates) even when the store abandons.
SaveOutcome saveVolume(CollectionStore& store, VolumeFields& form, const SaveRequest& request,
                       UserMessages& messages);

// The volume that becomes current after `deleted` left a title whose other
// volumes are `remaining` (their record numbers before the deletion): the
// smallest of them, one less when it lay behind the deleted record; -1 when
// none remains.
int nextCurrentVolumeAfterDelete(int deleted, const std::vector<int>& remaining);

struct DeleteOutcome {
    bool deleted = false;
    int nextCurrent = -1;
};

// Deletes `record`, one of the title's `volumeList`.
DeleteOutcome deleteVolume(CollectionStore& store, int record, const std::vector<int>& volumeList);

}  // namespace quillery
