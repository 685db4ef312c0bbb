#pragma once
// The text of one cell of a list: the record number for "NO", the
// classification code after its prefix name ("C"), prices with the currency
// name, tax rates with the percent name, the page count with the page mark,
// dates as year/month/day, the title's volume count with the volume unit,
// everything else as stored.

#include "collection/item_names.h"
#include "collection/record.h"

#include <QString>

namespace quillery {

class ColumnTexts {
public:
    // Takes the prefix and unit names once; make a new one after the item
    // names change.
    explicit ColumnTexts(const ItemNames& names);

    // `titleCount`: the further volumes of the title, for item 20 (the
    // title list shows titleCount + 1 and the volume unit).
    QString text(const RecordTable& table, int record, int item, qint32 titleCount = 0) const;

private:
    QString codePrefix_;
    QString currency_;
    QString percent_;
    QString pageMark_;
    QString volumeUnit_;
};

}  // namespace quillery
