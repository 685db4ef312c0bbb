#pragma once
// Registering and unregistering data folders in DirList.dat. Neither ever
// touches a folder's contents; adding may create the empty folder itself.

#include "app/user_messages.h"
#include "settings/program_paths.h"

#include <QString>

namespace quillery {

// The add dialog's OK: both fields needed; a missing folder (the typed path,
// resolved against the program folder) is created one level deep when the
// user agrees; the entry is stored with the path as typed. True when the entry
// was added.
bool AddDataFolder(const ProgramPaths& paths, const QString& name, const QString& typedPath,
                   UserMessages& messages);

// Asks, then deletes line `number` of DirList.dat. True when it was removed.
bool RemoveDataFolder(const ProgramPaths& paths, int number, UserMessages& messages);

}  // namespace quillery
