/*
 * Saves the volume shown on the entry form to the collection store, and deletes a volume while
 * picking the next current one. saveVolume checks the title, builds the stored line with
 * prepareVolumeForSave, then appends or replaces it. After an edited title key,
 * propagateGroupedItems rewrites the other records of the volume list. deleteVolume removes one
 * record and derives the new current volume from those left.
 */
#include "entry/volume_commands.h"

#include <algorithm>

namespace quillery {
namespace {

// False as soon as one rewrite was abandoned; the rest are left alone since
// their record numbers may no longer mean the same volumes.
bool propagateGroupedItems(CollectionStore& store, const VolumeFields& form, const SaveRequest& request, int saved)
{
    // The saved record and out-of-range numbers are skipped. Each other record is rebuilt by
    // SiblingLineGet from its stored row, the form and request.identity, then written back in
    // place.
    for (int record : request.volumeList) {
        if (record == saved || record < 0 || size_t(record) >= store.table().size())
            continue;
        const QString line = SiblingLineGet(store.table()[size_t(record)], form, request.identity);
        if (!store.ReplaceRecord(line, record))
            return false;
    }
    return true;
}

}  // namespace

SaveOutcome saveVolume(CollectionStore& store, VolumeFields& form, const SaveRequest& request,
                       UserMessages& messages)
{
    form[Item::Title] = trimmedOfControls(form[Item::Title]);
    // The title is trimmed even for a hidden form; only a visible form refuses an empty title.
    if (request.visible && form[Item::Title].isEmpty()) {
        messages.warning(request.titleCaption + QStringLiteral("を入力して下さい"));
        return {SaveResult::TitleMissing, -1, {}};
    }
    SaveOutcome outcome;
    outcome.line = prepareVolumeForSave(form, request.singleVolumeMarker, messages);
    // A negative shown record means the form holds a new volume.
    const bool isNew = request.shownRecord < 0;
    if (isNew) {
        if (!store.AppendRecord(outcome.line))
            return outcome;
        outcome.record = store.currentVolume();
    } else {
        if (!store.ReplaceRecord(outcome.line, request.shownRecord))
            return outcome;
        outcome.record = request.shownRecord;
        // Siblings are rewritten only on an item revision whose title key differs from
        // request.identitySnapshot. A failed rewrite returns unsaved even though this record was
        // already replaced.
        if (request.itemRevision && TitleKeyGet(form) != request.identitySnapshot
            && !propagateGroupedItems(store, form, request, outcome.record))
            return outcome;
    }
    outcome.result = SaveResult::Saved;
    return outcome;
}

int nextCurrentVolumeAfterDelete(int deleted, const std::vector<int>& remaining)
{
    if (remaining.empty())
        return -1;
    const int m = *std::min_element(remaining.begin(), remaining.end());
    // With 5 and 7 remaining: deleting 2 gives 4 (2 < 5, so 5 - 1), and deleting 9 gives 5.
    return deleted < m ? m - 1 : m;
}

DeleteOutcome deleteVolume(CollectionStore& store, int record, const std::vector<int>& volumeList)
{
    // If the store refuses the deletion, an empty DeleteOutcome comes back.
    if (!store.DeleteRecords({record}))
        return {};
    std::vector<int> remaining;
    for (int r : volumeList)
        if (r != record)
            remaining.push_back(r);
    return {true, nextCurrentVolumeAfterDelete(record, remaining)};
}

}  // namespace quillery
