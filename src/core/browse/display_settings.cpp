/*
 * Sets the display dialog's four page switches in the "Indication" section and its preview switch
 * under "Main Setting" of the program settings. Both functions only set values in the given
 * IniFile.
 */
#include "browse/display_settings.h"

namespace quillery {

void writePageVisibility(IniFile& programSettings, const PageVisibility& pages)
{
    const QString section = QStringLiteral("Indication");
    // The file keys differ from the field names: dataFolders is "DataDir", bulk is "AllSave".
    programSettings.writeBool(section, u"DataDir", pages.dataFolders);
    programSettings.writeBool(section, u"Find", pages.find);
    programSettings.writeBool(section, u"AllSave", pages.bulk);
    programSettings.writeBool(section, u"Details", pages.details);
}

void writePreviewShown(IniFile& programSettings, bool shown)
{
    programSettings.writeBool(QStringLiteral("Main Setting"), u"DetailsPreview", shown);
}

}  // namespace quillery
