/*
 * Reads the 33 fill permissions from the "sDownload" section and fills the empty fields of a form
 * from a fetched record, spreading each permitted entry item index over its items.
 */
#include "entry/fetched_fill.h"

namespace quillery {

std::array<bool, kFetchableEntryItems> readDownloadPermissions(const IniFile& ini)
{
    std::array<bool, kFetchableEntryItems> permitted{};
    for (int i = 0; i < kFetchableEntryItems; ++i)
        permitted[size_t(i)] = ini.readBool(u"sDownload", QString::number(i), true);
    return permitted;
}

void fillEmptyFields(VolumeFields& form, const TBase& candidate,
                     const std::array<bool, kFetchableEntryItems>& permissions)
{
    for (int index = 0; index < kFetchableEntryItems; ++index) {
        if (!permissions[size_t(index)])
            continue;
        // A date yields three items checked one by one, so a date holding only a year takes its
        // month and day from the candidate.
        for (int item : itemsOfEntryIndex(index))
            if (form[size_t(item)].isEmpty())
                form[size_t(item)] = candidate.text(item).toString();
    }
}

}  // namespace quillery
