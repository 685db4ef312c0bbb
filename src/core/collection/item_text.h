#pragma once
// The item accessor: the one way every part of the program reads a field of a
// record as text, by item number, in one of three forms.

#include "collection/record.h"

#include <QString>

namespace quillery {

enum class ItemForm : int {
    Display = 0,    // as lists, search, sort, export and the preview show it
    Grouping = 1,   // the key the category tree and the statistics group by
    YearMonth = 2,  // a date as year and month
};

// `index` is the record's position in `table`. An empty table, an index out
// of range, the day items and numbers that name no field give "".
QString ItemText(const RecordTable& table, int item, int index, ItemForm form);

// The same for one record.
QString ItemText(const TBase& record, int item, ItemForm form);

}  // namespace quillery
