/*
 * Reads which main-window pages show from section "Indication". Each missing key keeps its field's
 * default of true, so a file without the section shows every page.
 */
#include "settings/page_visibility.h"

namespace quillery {

PageVisibility readPageVisibility(const IniFile& ini)
{
    const QString section = QStringLiteral("Indication");
    PageVisibility v;
    v.dataFolders = ini.readBool(section, u"DataDir", v.dataFolders);
    v.categories = ini.readBool(section, u"Kategorie", v.categories);
    v.find = ini.readBool(section, u"Find", v.find);
    v.bulk = ini.readBool(section, u"AllSave", v.bulk);
    v.details = ini.readBool(section, u"Details", v.details);
    return v;
}

}  // namespace quillery
