#pragma once
// What an imported line is completed with: the data folder's single-volume
// marker and edition name, its entry defaults and its classification tables.
// Read once per import, not once per line.

#include "collection/record_line.h"
#include "entry/classification_codes.h"
#include "settings/program_paths.h"

#include <QString>

namespace quillery {

struct ImportRules {
    QString singleVolumeMarker = QStringLiteral("ONLY ONE");  // ItemName.ini BaseSub 5
    QString editionName = QStringLiteral("版");               // the display name of item 29
    EntryDefaults entryDefaults;                              // Setting.ini [Entry]
    ClassificationTables classification;                      // Code0.ini .. Code2.ini

    static ImportRules forDataFolder(const DataFolderPaths& paths);
};

}  // namespace quillery
