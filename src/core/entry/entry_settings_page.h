#pragma once
// Everything the entry settings dialog edits: the data folder's "Entry"
// section with the carry-over list, and the three external programs of
// the program-wide "Out Soft" section. Read whole, written whole.

#include "browse/title_rows.h"
#include "entry/entry_settings.h"
#include "settings/ini_file.h"

#include <QString>
#include <array>

namespace quillery {

using CarryOver = std::array<bool, kEntryItemCount>;

struct EntrySettingsPage {
    EntrySettings entry;
    bool referenceSort = true;  // ReferenceSort: the reference picker sorts its values
    CarryOver carry{};          // VolumeClear0..45
};

EntrySettingsPage readEntrySettingsPage(const IniFile& folderSettings);
// Writes every key of the section, the 46 VolumeClear keys included.
void writeEntrySettingsPage(IniFile& folderSettings, const EntrySettingsPage& page);

// The entry item indices a new volume always keeps: the grouped items
// (the title and the identity items whose title-list column is on), which
// the carry-over list shows ticked and will not let go.
CarryOver forcedCarryOver(const TitleIdentity& identity);
CarryOver withForcedCarryOver(CarryOver carry, const TitleIdentity& identity);

struct ExternalPrograms {
    QString imageSoft;                          // ImageSoft: opens the cover image; empty = the desktop's choice
    QString edit = QStringLiteral("NOTEPAD.EXE");  // Edit: the external editor
    QString openApp;                            // OpenApp: the "開く" buttons; empty = the desktop's choice
};

ExternalPrograms readExternalPrograms(const IniFile& programSettings);
void writeExternalPrograms(IniFile& programSettings, const ExternalPrograms& programs);

}  // namespace quillery
