/*
 * Reads and writes everything the entry settings dialog edits. readEntrySettingsPage combines
 * IniLoad, the ReferenceSort key and readVolumeClear, and writeEntrySettingsPage writes the same
 * keys back into the "Entry" section. forcedCarryOver derives from the title identity which entry
 * item indices must carry over, and withForcedCarryOver ORs those into the user's list. The
 * external programs live in the "Out Soft" section.
 */
#include "entry/entry_settings_page.h"

#include "entry/entry_items.h"

namespace quillery {
namespace {
const QString kEntry = QStringLiteral("Entry");
const QString kOutSoft = QStringLiteral("Out Soft");
}  // namespace

EntrySettingsPage readEntrySettingsPage(const IniFile& ini)
{
    EntrySettingsPage page;
    page.entry = IniLoad(ini);
    // ReferenceSort is not read by IniLoad, so it is read here with the same default of true that
    // the struct declares.
    page.referenceSort = ini.readBool(kEntry, u"ReferenceSort", true);
    page.carry = readVolumeClear(ini);
    return page;
}

void writeEntrySettingsPage(IniFile& ini, const EntrySettingsPage& page)
{
    const EntrySettings& s = page.entry;
    // Every VolumeClear key is written, the false ones too, so an index untied in the dialog is
    // stored as false.
    for (int i = 0; i < kEntryItemCount; ++i)
        ini.writeBool(kEntry, QStringLiteral("VolumeClear%1").arg(i), page.carry[size_t(i)]);
    ini.writeBool(kEntry, u"ItemRevision", s.itemRevision);
    ini.writeBool(kEntry, u"IMEOutSet", s.imeOutSet);
    ini.writeBool(kEntry, u"KanaOutSet", s.kanaOutSet);
    ini.writeBool(kEntry, u"KindOutSet", s.kindOutSet);
    ini.writeBool(kEntry, u"ReferenceIn", s.referenceIn);
    ini.writeBool(kEntry, u"ReferenceSort", page.referenceSort);
    ini.writeBool(kEntry, u"DetailsOutSet", s.detailsOutSet);
    ini.writeBool(kEntry, u"ImageView", s.imageView);
    ini.writeBool(kEntry, u"SelfMenu", s.selfMenu);
    ini.writeString(kEntry, u"PurachaseSet", s.purachaseSet);
    ini.writeString(kEntry, u"TaxSet", s.taxSet);
    ini.writeString(kEntry, u"ReadSet", s.readSet);
    ini.writeBool(kEntry, u"ReadOutSet", s.readOutSet);
    ini.writeString(kEntry, u"ReadOutSetTxt", s.readOutSetTxt);
    ini.writeBool(kEntry, u"OtherOutSet", s.otherOutSet);
    ini.writeBool(kEntry, u"DateOutSet", s.dateOutSet);
}

CarryOver forcedCarryOver(const TitleIdentity& identity)
{
    CarryOver forced{};
    // For a date index entryItems holds the year item, so a date is forced exactly when
    // isGroupedItem holds for its year item.
    for (int i = 0; i < kEntryItemCount; ++i)
        forced[size_t(i)] = isGroupedItem(identity, entryItems()[size_t(i)].item);
    return forced;
}

CarryOver withForcedCarryOver(CarryOver carry, const TitleIdentity& identity)
{
    const CarryOver forced = forcedCarryOver(identity);
    // An OR, so a user's tick is never dropped and a forced index always ends up true: carry false
    // with forced true gives true.
    for (size_t i = 0; i < carry.size(); ++i)
        carry[i] = carry[i] || forced[i];
    return carry;
}

ExternalPrograms readExternalPrograms(const IniFile& ini)
{
    const ExternalPrograms d;
    // Missing keys fall back to the ExternalPrograms defaults: an empty image program and open
    // program, and "NOTEPAD.EXE" for Edit.
    return {ini.readString(kOutSoft, u"ImageSoft", d.imageSoft), ini.readString(kOutSoft, u"Edit", d.edit),
            ini.readString(kOutSoft, u"OpenApp", d.openApp)};
}

void writeExternalPrograms(IniFile& ini, const ExternalPrograms& programs)
{
    ini.writeString(kOutSoft, u"ImageSoft", programs.imageSoft);
    ini.writeString(kOutSoft, u"Edit", programs.edit);
    ini.writeString(kOutSoft, u"OpenApp", programs.openApp);
}

}  // namespace quillery
