#include "usercat/set_records_field.h"

#include "collection/comma_text.h"
#include "collection/item_numbers.h"

namespace quillery {
namespace {

QString lineWithField(QStringView line, int column, const QString& text)
{
    QStringList fields = splitCommaText(line);
    while (fields.size() <= column)
        fields.append(QString());
    fields[column] = text;
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        appendCommaTextField(out, fields[i]);
    }
    return out;
}

}  // namespace

bool SetRecordsField(CollectionStore& store, int column, const QString& text, const QList<int>& records)
{
    if (column < 0 || column >= kStoredColumns || column == columnOfItem(Item::Count))
        return false;
    return store.RewriteRecordLines(records,
                                    [&](QStringView line) { return lineWithField(line, column, text); });
}

}  // namespace quillery
