/*
 * Sets one stored column of many collection lines to one text by editing each line's comma-text
 * fields through the store's rewrite.
 */
#include "usercat/set_records_field.h"

#include "collection/comma_text.h"
#include "collection/item_numbers.h"

namespace quillery {
namespace {

QString lineWithField(QStringView line, int column, const QString& text)
{
    return editCommaTextFields(line, column, [&](QStringList& fields) { fields[column] = text; });
}

}  // namespace

bool SetRecordsField(CollectionStore& store, int column, const QString& text, const QList<int>& records)
{
    // Columns outside the stored range and the Count item's column are refused before anything is
    // touched.
    if (column < 0 || column >= kStoredColumns || column == columnOfItem(Item::Count))
        return false;
    return store.RewriteRecordLines(records,
                                    [&](QStringView line) { return lineWithField(line, column, text); });
}

}  // namespace quillery
