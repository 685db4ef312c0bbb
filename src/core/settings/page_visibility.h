#pragma once
// Which pages of the main window show (program-wide Setting.ini, section
// "Indication").

#include "settings/ini_file.h"

namespace quillery {

struct PageVisibility {
    bool dataFolders = true;  // DataDir
    bool categories = true;   // Kategorie
    bool find = true;         // Find
    bool bulk = true;         // AllSave
    bool details = true;      // Details: the detail area of the category page
};

PageVisibility readPageVisibility(const IniFile& ini);

}  // namespace quillery
