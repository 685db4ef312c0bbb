#pragma once
// The import settings, section "Inport" of the data folder's Setting.ini.
// The import dialog edits them; bulk registration imports with them too.

#include "io/atomic_file.h"

#include <QString>
#include <array>

namespace quillery {

// The items that may make up the duplicate key, in key order (keys "0".."7").
constexpr std::array<int, 8> kDuplicateKeyItems = {1, 2, 5, 6, 13, 14, 16, 29};

struct ImportSettings {
    bool check = true;  // Check: look for a volume already present
    std::array<bool, 8> keyItems{true, true, true, true, true, true, true, true};  // "0".."7"
    bool overwrite = false;  // OverWrite: replace a duplicate instead of leaving the line out
};

ImportSettings readImportSettings(const QString& settingsPath);
WriteResult writeImportSettings(const QString& settingsPath, const ImportSettings& settings);

}  // namespace quillery
