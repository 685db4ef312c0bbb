#pragma once
// Decides where an archive entry may go inside the extraction folder.

#include <QString>
#include <optional>

namespace quillery {

// The entry's path relative to the extraction folder, parts joined by "/"
// ("" for the folder itself), or nothing when the name could reach outside
// it: an absolute path, a drive letter, a ".." part. "\" counts as a folder
// separator, as it does in archives made on Windows.
std::optional<QString> safeRelativePath(const QString& entryName);

}  // namespace quillery
