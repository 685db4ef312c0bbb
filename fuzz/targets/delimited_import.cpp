// Another program's delimited file, any bytes: read as the import reads it
// (encoding, delimiter, rows), every row has the header's width, a UTF-8
// file read as bytes gives the rows its decoded text gives, and every row
// converted into items makes a collection line the loader reads back.

#include "collection/record_line.h"
#include "fuzz_support.h"
#include "migration/column_mapping.h"
#include "migration/delimited_file.h"
#include "migration/row_conversion.h"

using namespace quillery;

namespace {

bool sameRows(const DelimitedTable& a, const DelimitedTable& b)
{
    if (a.header != b.header || a.rows.size() != b.rows.size() || a.problems.size() != b.problems.size())
        return false;
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i].line != b.rows[i].line || a.rows[i].fields != b.rows[i].fields)
            return false;
    return true;
}

// Every column to an item in turn, so that each kind of value (codes, dates,
// tags, links, numbers, names) meets the input.
ColumnMapping everyTargetInTurn(qsizetype columns)
{
    static const QList<int> targets = offeredTargets();
    ColumnMapping mapping;
    for (qsizetype c = 0; c < columns; ++c)
        mapping.append(targets[c % targets.size()]);
    return mapping;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ImportRules rules;
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const TextEncoding encoding = detectImportEncoding(bytes);
    const QString text = decodeAs(bytes, encoding);
    const char16_t delimiter = detectDelimiter(text);
    if (delimiter == 0)
        return 0;
    const DelimitedTable table = readDelimited(text, delimiter);
    for (const DelimitedRow& row : table.rows)
        FUZZ_CHECK(row.fields.size() == table.header.size());
    FUZZ_CHECK(sameRows(table, readDelimitedUtf8(text.toUtf8(), delimiter)));

    const ColumnMapping mapping = everyTargetInTurn(table.header.size());
    for (const DelimitedRow& row : table.rows) {
        const ConvertedRow converted = convertRow(row, mapping, table.header, rules);
        TBase record;
        FUZZ_CHECK(ParseRecordLine(0, record, recordLineFromFields(converted.fields, {.trimFields = true})));
    }
    return 0;
}
