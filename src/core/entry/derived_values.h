#pragma once
// Values the entry form fills in by itself when the user leaves a field:
// each fills only fields that are still empty (the read state excepted,
// which follows the read-end date), so nothing typed is overwritten.

#include "entry/entry_items.h"

#include <QString>

namespace quillery {

// Leaving the price: an empty purchase price takes the price.
void derivePurchasePrice(VolumeFields& fields);

// Leaving the first-edition day: an empty edition becomes the first one,
// "1" + the edition unit ("1版"), or "第1刷" when the unit is "刷"; each
// empty part of the edition date takes the first-edition date's part.
void deriveFirstEdition(VolumeFields& fields, const QString& editionUnit);

// Leaving a read-end field: once any part of the read-end date holds text,
// the read state becomes `readText` (the ReadOutSetTxt setting).
void deriveReadState(VolumeFields& fields, const QString& readText);

}  // namespace quillery
