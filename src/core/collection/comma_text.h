#pragma once
// The comma-text line encoding shared by the collection file, the plug-in
// exchange file, record files, imports and the data-folder list.
//
// Reading: spaces and control characters (U+0000..U+0020) before and after a
// field are skipped; a field that begins with a double quote runs to the
// matching closing quote ("" inside stands for one); any other field runs up
// to the first comma or the first character from U+0000 to U+0020. A comma at
// the very end of the line adds one final empty field.
//
// Writing: a field holding a character from U+0000 to U+0020, a comma or a
// double quote is enclosed in double quotes (a double quote inside doubled);
// every other field, empty ones included, is written as it is. The record
// writer replaces commas and double quotes first, so only values stored as
// typed (the bulk revision) reach the last two cases.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillery {

// Calls `field(index, text)` for each field of the line in order, without
// building a list. Stops early when `field` returns false. Returns the number
// of fields seen.
template <typename FieldFn>
qsizetype forEachCommaTextField(QStringView line, FieldFn&& field);

QStringList splitCommaText(QStringView line);

// Appends `field` to `out`, quoted when it holds a blank, a control character,
// a comma or a double quote.
void appendCommaTextField(QString& out, QStringView field);

inline bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

// The line with its fields changed by `edit`; fields the line lacks up to
// `lastColumn` are added empty first, so every column of a line can be set.
template <typename Edit>
QString editCommaTextFields(QStringView line, int lastColumn, Edit&& edit)
{
    QStringList fields = splitCommaText(line);
    while (fields.size() <= lastColumn)
        fields.append(QString());
    edit(fields);
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        appendCommaTextField(out, fields[i]);
    }
    return out;
}

// ---- implementation of the template ----

namespace detail {
// Reads one field starting at `pos` (leading blanks already skipped) and
// returns the position after it. `field` is set to the field's text: a view
// into the line, or into `scratch` when doubled quotes had to be undone.
qsizetype readCommaTextField(QStringView line, qsizetype pos, QStringView& field, QString& scratch);
}

template <typename FieldFn>
qsizetype forEachCommaTextField(QStringView line, FieldFn&& field)
{
    const qsizetype n = line.size();
    qsizetype pos = 0;
    qsizetype index = 0;
    QString scratch;
    QStringView text;
    auto skipBlanks = [&] {
        while (pos < n && isBlankOrControl(line[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < n) {
        pos = detail::readCommaTextField(line, pos, text, scratch);
        if (!field(index++, text))
            return index;
        skipBlanks();
        // Without a comma the next field starts right here: blanks separate
        // unquoted fields too.
        if (pos < n && line[pos] == u',') {
            if (pos + 1 == n) {
                field(index++, QStringView());  // a comma ending the line adds an empty field
                break;
            }
            ++pos;
            skipBlanks();
        }
    }
    return index;
}

}  // namespace quillery
