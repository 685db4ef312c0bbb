/*
 * Reads the entry settings of a data folder and the entry form's window position from IniFile, and
 * writes the position back. IniLoad reads the flags and texts of the "Entry" section.
 * readVolumeClear reads the 46 carry-over flags from that same section. The position pair reads
 * and writes the "Entry Setting" section of the program-wide settings.
 */
#include "entry/entry_settings.h"

namespace quillery {
namespace {
const QString kEntry = QStringLiteral("Entry");
const QString kWindow = QStringLiteral("Entry Setting");
}  // namespace

EntrySettings IniLoad(const IniFile& ini)
{
    // A default-constructed EntrySettings supplies every key's fallback, so the defaults live only
    // in the struct's initialisers and a missing key leaves that member as declared.
    const EntrySettings d;
    EntrySettings s;
    s.itemRevision = ini.readBool(kEntry, u"ItemRevision", d.itemRevision);
    s.imeOutSet = ini.readBool(kEntry, u"IMEOutSet", d.imeOutSet);
    s.kanaOutSet = ini.readBool(kEntry, u"KanaOutSet", d.kanaOutSet);
    s.kindOutSet = ini.readBool(kEntry, u"KindOutSet", d.kindOutSet);
    s.referenceIn = ini.readBool(kEntry, u"ReferenceIn", d.referenceIn);
    s.detailsOutSet = ini.readBool(kEntry, u"DetailsOutSet", d.detailsOutSet);
    s.imageView = ini.readBool(kEntry, u"ImageView", d.imageView);
    s.selfMenu = ini.readBool(kEntry, u"SelfMenu", d.selfMenu);
    s.purachaseSet = ini.readString(kEntry, u"PurachaseSet", d.purachaseSet);
    s.taxSet = ini.readString(kEntry, u"TaxSet", d.taxSet);
    s.readSet = ini.readString(kEntry, u"ReadSet", d.readSet);
    s.readOutSet = ini.readBool(kEntry, u"ReadOutSet", d.readOutSet);
    s.readOutSetTxt = ini.readString(kEntry, u"ReadOutSetTxt", d.readOutSetTxt);
    s.otherOutSet = ini.readBool(kEntry, u"OtherOutSet", d.otherOutSet);
    s.dateOutSet = ini.readBool(kEntry, u"DateOutSet", d.dateOutSet);
    return s;
}

std::array<bool, kEntryItemCount> readVolumeClear(const IniFile& ini)
{
    // Starts all false, so with every key missing nothing is carried over. Index 7, for example,
    // reads the key "VolumeClear7".
    std::array<bool, kEntryItemCount> carry{};
    for (int i = 0; i < kEntryItemCount; ++i)
        carry[size_t(i)] = ini.readBool(kEntry, QStringLiteral("VolumeClear%1").arg(i), false);
    return carry;
}

EntryWindowPosition readEntryWindowPosition(const IniFile& ini)
{
    // A missing key reads 0, which keeps the designed place or size. The braces follow the field
    // order top, left, width, height.
    return {ini.readInteger(kWindow, u"TOP", 0), ini.readInteger(kWindow, u"Left", 0),
            ini.readInteger(kWindow, u"Width", 0), ini.readInteger(kWindow, u"Height", 0)};
}

void writeEntryWindowPosition(IniFile& ini, const EntryWindowPosition& position)
{
    // The same key spellings as the reader, "TOP" included, so a written position reads back
    // unchanged.
    ini.writeInteger(kWindow, u"TOP", position.top);
    ini.writeInteger(kWindow, u"Left", position.left);
    ini.writeInteger(kWindow, u"Width", position.width);
    ini.writeInteger(kWindow, u"Height", position.height);
}

}  // namespace quillery
