/*
 * Reads and writes single comma-text fields. readCommaTextField parses one field for the template
 * walker, splitCommaText copies every field into a list, and appendCommaTextField writes one field
 * back, quoting it only when a reader would split or trim it.
 */
#include "collection/comma_text.h"

namespace quillery {
namespace detail {

qsizetype readCommaTextField(QStringView line, qsizetype pos, QStringView& field, QString& scratch)
{
    const qsizetype n = line.size();
    if (pos < n && line[pos] == u'"') {
        const qsizetype begin = pos + 1;
        qsizetype close = line.indexOf(u'"', begin);
        // The common case: no doubled quote inside, the field is a plain view.
        if (close < 0 || close + 1 >= n || line[close + 1] != u'"') {
            const qsizetype end = close < 0 ? n : close;
            field = line.sliced(begin, end - begin);
            return close < 0 ? n : close + 1;
        }
        // Doubled quotes force a copy: the field then views scratch, valid only until the next
        // field reuses it.
        scratch.clear();
        pos = begin;
        while (pos < n) {
            close = line.indexOf(u'"', pos);
            if (close < 0) {
                scratch += line.sliced(pos);
                pos = n;
                break;
            }
            scratch += line.sliced(pos, close - pos);
            // Each doubled quote becomes one, so "a""b" reads as a"b.
            if (close + 1 < n && line[close + 1] == u'"') {
                scratch += u'"';
                pos = close + 2;
                continue;
            }
            pos = close + 1;  // the closing quote
            break;
        }
        field = scratch;
        return pos;
    }
    qsizetype end = pos;
    while (end < n && line[end] != u',' && !isBlankOrControl(line[end]))
        ++end;
    field = line.sliced(pos, end - pos);
    return end;
}

}  // namespace detail

QStringList splitCommaText(QStringView line)
{
    QStringList fields;
    forEachCommaTextField(line, [&](qsizetype, QStringView f) {
        // Copied, since the view may point into scratch that the next field overwrites.
        fields.append(f.toString());
        return true;
    });
    return fields;
}

void appendCommaTextField(QString& out, QStringView field)
{
    bool needsQuotes = false;
    for (QChar c : field) {
        if (isBlankOrControl(c) || c == u',' || c == u'"') {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes) {
        out += field;
        return;
    }
    out += u'"';
    for (QChar c : field) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

}  // namespace quillery
