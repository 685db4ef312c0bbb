#pragma once
// The link to the online shop a volume was found at. A link into the shop
// carries the associate path, so a purchase through it is credited; any other
// link is used as stored.

#include "settings/ini_file.h"

#include <QString>
#include <QStringView>

namespace quillery {

// The text that marks a link as one into the shop, from the program-wide
// settings (section "Web", key "Shop").
QString readShopBaseAddress(const IniFile& programSettings);

// `stored` when it does not contain `shopBase`; otherwise `stored`, a "/"
// unless it already ends in one, and the associate path.
QString ShopLink(QStringView stored, QStringView shopBase);

}  // namespace quillery
