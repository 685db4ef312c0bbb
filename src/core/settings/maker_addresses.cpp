#include "settings/maker_addresses.h"

namespace quillery {

MakerAddresses readMakerAddresses(const IniFile& ini)
{
    const QString section = QStringLiteral("Web");
    MakerAddresses a;
    a.homePage = ini.readString(section, u"HomePage", QStringLiteral("https://quillery.example.org/"));
    a.manual = ini.readString(section, u"Manual");
    a.board = ini.readString(section, u"Board", QStringLiteral("https://quillery.example.org/board/"));
    a.userPageHelp = ini.readString(section, u"UserPageHelp", QStringLiteral("https://quillery.example.org/help/userthumbnail.html"));
    return a;
}

}  // namespace quillery
