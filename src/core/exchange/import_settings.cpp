/*
 * Reads and writes the import dialog's settings as booleans in one section. The write mirrors the
 * read key by key, so saved values come back as written.
 */
#include "exchange/import_settings.h"

#include "settings/ini_file.h"

namespace quillery {
namespace {
constexpr char16_t kSection[] = u"Inport";
}

ImportSettings readImportSettings(const QString& settingsPath)
{
    const IniFile ini(settingsPath);
    ImportSettings s;
    // Missing keys give "check" and every key item true and "overwrite" false, the same values
    // ImportSettings starts with.
    s.check = ini.readBool(kSection, u"Check", true);
    // Key item k is stored under its index as text, "0" to "7".
    for (size_t k = 0; k < s.keyItems.size(); ++k)
        s.keyItems[k] = ini.readBool(kSection, QString::number(k), true);
    s.overwrite = ini.readBool(kSection, u"OverWrite", false);
    return s;
}

WriteResult writeImportSettings(const QString& settingsPath, const ImportSettings& settings)
{
    IniFile ini(settingsPath);
    ini.writeBool(kSection, u"Check", settings.check);
    for (size_t k = 0; k < settings.keyItems.size(); ++k)
        ini.writeBool(kSection, QString::number(k), settings.keyItems[k]);
    ini.writeBool(kSection, u"OverWrite", settings.overwrite);
    // The result of saving the file is what the caller sees; a failure is not reported here.
    return ini.save();
}

}  // namespace quillery
