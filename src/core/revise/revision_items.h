#pragma once
// The rows the bulk revision offers in its two item boxes: three headings and
// the items of the title, detail and other groups under them, each with the
// column its value has in a collection line. A date row stands for its year,
// month and day; its column is the year's.

#include "collection/item_names.h"

#include <QList>
#include <QString>

namespace quillery {

struct RevisionRow {
    QString text;
    int column = -1;  // -1 for a heading
    bool isHeading() const { return column < 0; }
};

// Every row, in the order the boxes show them, named by `names`.
QList<RevisionRow> revisionRows(const ItemNames& names);

// True for the column of a date's year: month and day follow it.
bool isDateColumn(int column);

// The exchange partners left in `rows` once the first item is `firstColumn`:
// only date rows for a date, otherwise every row but the dates. Rows are only
// ever removed, so a second choice narrows what the first left.
QList<RevisionRow> exchangePartners(const QList<RevisionRow>& rows, int firstColumn);

// The value of these columns (the classification code and the two prices) is
// typed with digits only.
bool takesDigitsOnly(int column);

// The column of `item` when the boxes offer it; -1 for the items they do not
// offer (the code, the volume count, the user category, months and days).
int revisionColumnOfItem(int item);

}  // namespace quillery
