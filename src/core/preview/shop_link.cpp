/*
 * Builds shop links: a stored address that contains the configured shop base gets the associate
 * path appended, and readShopBaseAddress reads that base from the program settings.
 */
#include "preview/shop_link.h"

namespace quillery {

namespace {
constexpr QStringView kAssociatePath = u"orvenashelf-22/ref=nosim/";
}

QString readShopBaseAddress(const IniFile& programSettings)
{
    return programSettings.readString(u"Web", u"Shop", QStringLiteral("amazon.co.jp/"));
}

QString ShopLink(QStringView stored, QStringView shopBase)
{
    QString link = stored.toString();
    // Every text contains an empty string, so an empty base must be checked apart to leave links
    // unchanged.
    if (shopBase.isEmpty() || !stored.contains(shopBase))
        return link;
    if (!link.endsWith(u'/'))
        link += u'/';
    link += kAssociatePath;
    return link;
}

}  // namespace quillery
