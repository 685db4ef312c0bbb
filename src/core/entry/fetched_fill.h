#pragma once
// Filling the entry form from a record the lookup fetched: only empty fields
// take fetched text, and only where the data folder allows it
// (ItemDownload.ini section "sDownload", keys "0".."32", default on).

#include "entry/entry_items.h"
#include "settings/ini_file.h"

#include <array>

namespace quillery {

constexpr int kFetchableEntryItems = 33;  // entry item indices 0..32

std::array<bool, kFetchableEntryItems> readDownloadPermissions(const IniFile& itemDownload);

// Fills every empty field of a permitted entry item from `candidate`; a date
// is filled part by part. A field with text is never overwritten.
void fillEmptyFields(VolumeFields& form, const TBase& candidate,
                     const std::array<bool, kFetchableEntryItems>& permissions);

}  // namespace quillery
