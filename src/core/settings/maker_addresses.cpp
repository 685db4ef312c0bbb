#include "settings/maker_addresses.h"

namespace quillery {

MakerAddresses readMakerAddresses(const IniFile& ini)
{
    const QString section = QStringLiteral("Web");
    MakerAddresses a;
    // No page is known until a distributor sets one: an address shown or
    // opened must not lead nowhere.
    a.homePage = ini.readString(section, u"HomePage");
    a.manual = ini.readString(section, u"Manual");
    a.board = ini.readString(section, u"Board");
    a.userPageHelp = ini.readString(section, u"UserPageHelp");
    return a;
}

}  // namespace quillery
