#pragma once
// The web addresses the help menu and the about box open. They are settings
// (program-wide Setting.ini, section "Web") so a distributor can point them at
// its own pages; an empty manual address means the bundled manual.

#include "settings/ini_file.h"

#include <QString>

namespace quillery {

struct MakerAddresses {
    QString homePage;  // HomePage; empty (the default): none is shown
    QString manual;    // Manual: the basic-operation manual
    QString board;     // Board: questions and requests; empty: the menu item is hidden
    // UserPageHelp: how to set up the user thumbnail page; empty: the bundled
    // manual is named instead
    QString userPageHelp;
};

MakerAddresses readMakerAddresses(const IniFile& ini);

}  // namespace quillery
