#include "settings/maker_addresses.h"

namespace quillery {

MakerAddresses readMakerAddresses(const IniFile& ini)
{
    const QString section = QStringLiteral("Web");
    MakerAddresses a;
    // No home page is known until a distributor sets one: an address shown
    // in the about box must not lead nowhere.
    a.homePage = ini.readString(section, u"HomePage");
    a.manual = ini.readString(section, u"Manual");
    a.board = ini.readString(section, u"Board", QStringLiteral("https://quillery.example.org/board/"));
    a.userPageHelp = ini.readString(section, u"UserPageHelp", QStringLiteral("https://quillery.example.org/help/userthumbnail.html"));
    return a;
}

}  // namespace quillery
