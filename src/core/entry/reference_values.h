#pragma once
// The values the reference picker offers: the distinct lines one item has in
// the collection, each with the record it was first found in.

#include "collection/record.h"

#include <QList>
#include <QString>

namespace quillery {

struct ReferenceRow {
    QString text;
    int record = -1;
};

struct ReferenceQuery {
    int item = 0;
    // Only records whose narrowing item (display form) equals the value
    // exactly; none when the item is 0 or the value empty.
    int narrowItem = 0;
    QString narrowValue;
    // Sorted: the rows in the program's text order, records visited first to
    // last. Otherwise the order of insertion, records visited last to first,
    // so that the newest values come first.
    bool sorted = true;
};

// Every non-empty line of the item's values, once (lines that differ only in
// letter case count as one).
QList<ReferenceRow> referenceRows(const RecordTable& table, const ReferenceQuery& query);

// The lines of the item's values, over every record in record order without
// narrowing, that contain `find` whatever the letter case; none for an empty
// find text. Sorted like referenceRows when `sorted`.
QList<ReferenceRow> findReferenceRows(const RecordTable& table, int item, const QString& find, bool sorted);

}  // namespace quillery
