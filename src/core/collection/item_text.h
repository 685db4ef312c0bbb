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

// The grouping form of one item (ItemText(..., ItemForm::Grouping)) read
// from record after record without a string per record: where the key is a
// stretch of the record's own text (most items) it is a view into it;
// otherwise (kana rows, folded volumes, numbers) a view into text the reader
// keeps until its next call.
class GroupingKeyReader {
public:
    explicit GroupingKeyReader(int item) : item_(item) {}

    struct Key {
        QStringView text;
        bool inRecord;  // a view into the record's text, valid as long as the record
    };
    Key of(const TBase& record);

private:
    int item_;
    QString made_;
};

}  // namespace quillery
