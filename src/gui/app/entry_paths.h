#pragma once
// The files an entry form reads, taken from the program's and the open data
// folder's paths: every entry form of the program is made with these.

#include "entry/entry_form.h"
#include "settings/program_paths.h"

namespace quillery::gui {

EntryPaths entryPathsOf(const DataFolderPaths& folder, const ProgramPaths& program);

}  // namespace quillery::gui
