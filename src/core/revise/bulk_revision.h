#pragma once
// The bulk revision's two changes, applied to many volumes at once through
// the collection store's guarded rewrite: set one item to a value, or swap
// two items within each volume. Both report "完了しました" when done.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "collection/dates.h"

#include <QList>
#include <QString>

namespace quillery {

// Sets the field at `column` of every record in `records` to `value`, stored
// as typed (not trimmed, a comma kept as a comma). For a date column the value
// is read as "yyyy/MM/dd" by position and normalised; year, month and day are
// all set; a value the position rule cannot read whole is refused. False when
// nothing was changed (the reason was shown).
bool ReviseColumn(CollectionStore& store, int column, const QString& value, const QList<int>& records,
                  UserMessages& messages);

// Swaps the fields at `columnA` and `columnB` in every record of `records`;
// for a date the month and day move with the year.
bool ExchangeColumns(CollectionStore& store, int columnA, int columnB, const QList<int>& records,
                     UserMessages& messages);

// A date typed for the revision, read by position: year from characters 1 to
// 4, month from 6 and 7, day from 9 and 10.
TYMD revisionDate(const QString& value);

// True when the position rule reads `value` whole: "yyyy", "yyyy/MM" or
// "yyyy/MM/dd" (each part its full width, "/", "-" or "." between them; "**"
// stands for an unknown part), or an empty value. Anything else ("2000/1/1")
// is refused, not cut up.
bool isPositionalDate(const QString& value);

}  // namespace quillery
