/*
 * Reads and writes the "Pocket" section. Reading checks the port and falls back to the default
 * when it is out of range. Writing stores the fields as given, without checking them.
 */
#include "settings/pocket_settings.h"

namespace quillery {
namespace {

const QString kSection = QStringLiteral("Pocket");
const QString kEnabled = QStringLiteral("Enabled");
const QString kPort = QStringLiteral("Port");
const QString kHomeNetwork = QStringLiteral("HomeNetwork");

}  // namespace

PocketSettings readPocketSettings(const IniFile& ini)
{
    PocketSettings settings;
    settings.enabled = ini.readBool(kSection, kEnabled, settings.enabled);
    // A missing key returns the default port itself. A stored 0 or 70000 fails the range check
    // below and also leaves 8730.
    const int port = ini.readInteger(kSection, kPort, settings.port);
    if (port >= 1 && port <= 65535)
        settings.port = port;
    settings.homeNetwork = ini.readBool(kSection, kHomeNetwork, settings.homeNetwork);
    return settings;
}

void writePocketSettings(IniFile& ini, const PocketSettings& settings)
{
    ini.writeBool(kSection, kEnabled, settings.enabled);
    ini.writeInteger(kSection, kPort, settings.port);
    ini.writeBool(kSection, kHomeNetwork, settings.homeNetwork);
}

}  // namespace quillery
