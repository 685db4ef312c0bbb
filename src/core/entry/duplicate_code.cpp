/*
 * Compares every stored ISBN after normalising it with ISBNCD, so the two codes match despite
 * formatting.
 */
#include "entry/duplicate_code.h"

#include "collection/item_numbers.h"
#include "entry/product_codes.h"

namespace quillery {

bool hasVolumeWithCode(const RecordTable& table, const QString& normalisedCode)
{
    for (const TBase& record : table)
        if (ISBNCD(record.text(Item::ISBN)) == normalisedCode)
            return true;
    return false;
}

}  // namespace quillery
