#pragma once
// The pocket catalogue's choices in the program-wide settings (section
// "Pocket"): whether it serves, on which port, to which network. Its token
// is a secret and lives in the keyring, never here.

#include "settings/ini_file.h"

namespace quillery {

struct PocketSettings {
    bool enabled = false;       // Enabled: serve from the start of the program
    int port = 8730;            // Port: 1 to 65535
    bool homeNetwork = false;   // HomeNetwork: every address of the machine, not only 127.0.0.1

    bool operator==(const PocketSettings&) const = default;
};

// A port outside 1 to 65535 reads as the default port.
PocketSettings readPocketSettings(const IniFile& ini);
void writePocketSettings(IniFile& ini, const PocketSettings& settings);

}  // namespace quillery
