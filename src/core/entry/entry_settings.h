#pragma once
// The entry settings of a data folder (section "Entry" of its Setting.ini)
// and the entry form's window position in the program-wide Setting.ini.
// Every key has its default when the file or the key is missing.

#include "settings/ini_file.h"

#include <QString>
#include <array>

namespace quillery {

constexpr int kEntryItemCount = 46;  // entry item indices 0..45

struct EntrySettings {
    bool itemRevision = false;   // ItemRevision: copy changed grouped items to the other volumes
    bool imeOutSet = true;       // IMEOutSet
    bool kanaOutSet = true;      // KanaOutSet
    bool kindOutSet = true;      // KindOutSet
    bool referenceIn = true;     // ReferenceIn
    bool detailsOutSet = true;   // DetailsOutSet
    bool imageView = true;       // ImageView
    bool selfMenu = false;       // SelfMenu
    QString purachaseSet = QStringLiteral("購入");
    QString taxSet = QStringLiteral("0");
    QString readSet = QStringLiteral("既読");
    bool readOutSet = false;     // ReadOutSet
    QString readOutSetTxt = QStringLiteral("既読");
    bool otherOutSet = false;    // OtherOutSet
    bool dateOutSet = false;     // DateOutSet: user date 4 of a new volume is today
};

// Reads the entry settings (all but ReferenceSort and the carry-over keys).
EntrySettings IniLoad(const IniFile& folderSettings);

// VolumeClear0..45: true carries the field of that entry item index over to
// a new volume unchanged.
std::array<bool, kEntryItemCount> readVolumeClear(const IniFile& folderSettings);

// The entry form's last place ("Entry Setting" TOP / Left) and size (Width /
// Height): the window's inside, without the frame the window manager adds.
// 0 keeps the designed place or size.
struct EntryWindowPosition {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};
EntryWindowPosition readEntryWindowPosition(const IniFile& programSettings);
void writeEntryWindowPosition(IniFile& programSettings, const EntryWindowPosition& position);

}  // namespace quillery
