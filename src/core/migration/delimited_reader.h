#pragma once
// Reads a delimited file (CSV or TSV with a header row) into rows of fields,
// each row with the number of the line it starts on. This is the one door
// through which a delimited file enters the program: a row comes out whole,
// with as many fields as the header, or as a problem naming its line; never
// as a row whose fields slid into the wrong columns.
//
// The parsing is libcsv's (quotes around fields, doubled quotes, delimiters
// and line breaks inside quotes); this file only feeds it and counts lines.

#include <QString>
#include <QStringList>
#include <vector>

namespace quillery {

struct DelimitedRow {
    int line = 0;  // 1-based line of the file the row starts on
    QStringList fields;
};

struct DelimitedProblem {
    int line = 0;
    QString reason;  // Japanese, for the user
};

struct DelimitedTable {
    char16_t delimiter = u',';
    QStringList header;
    std::vector<DelimitedRow> rows;
    std::vector<DelimitedProblem> problems;  // rows left out, by line
};

// The delimiter of the text: a tab when the first record holds more fields
// split by tabs than by commas, otherwise a comma. None (0) when neither
// makes a header of two fields or more: the text is not a delimited file.
char16_t detectDelimiter(QStringView text);

// Reads the text with `delimiter`: the first record is the header, every
// later record a row. Rows whose fields are all empty are dropped without a
// word; a row with a different number of fields than the header (beyond
// empty trailing ones) and a field whose quote never closes are problems,
// and reading goes on with the line after.
DelimitedTable readDelimited(QStringView text, char16_t delimiter);
// The same for text already in UTF-8 (the parser reads UTF-8, so a UTF-8
// file goes in as it was read, without a round trip through UTF-16).
DelimitedTable readDelimitedUtf8(QByteArray utf8, char16_t delimiter);

}  // namespace quillery
