/*
 * Fills form fields from others that are already set.
 */
#include "entry/derived_values.h"

namespace quillery {

void derivePurchasePrice(VolumeFields& f)
{
    if (f[Item::PurchasePrice].isEmpty())
        f[Item::PurchasePrice] = f[Item::Price];
}

void deriveFirstEdition(VolumeFields& f, const QString& editionUnit)
{
    if (f[Item::Edition].isEmpty())
        f[Item::Edition] = editionUnit == u"刷" ? QStringLiteral("第1刷") : QStringLiteral("1") + editionUnit;
    // This relies on the day, month and year items following EditionY and FirstY in the same
    // order.
    for (int part = 0; part < 3; ++part)
        if (f[size_t(Item::EditionY + part)].isEmpty())
            f[size_t(Item::EditionY + part)] = f[size_t(Item::FirstY + part)];
}

void deriveReadState(VolumeFields& f, const QString& readText)
{
    if (!f[Item::ReadEndY].isEmpty() || !f[Item::ReadEndM].isEmpty() || !f[Item::ReadEndD].isEmpty())
        f[Item::Read] = readText;
}

}  // namespace quillery
