#include "collection/comma_text.h"

namespace quillery {
namespace detail {

qsizetype readCommaTextField(QStringView line, qsizetype pos, QString& text)
{
    const qsizetype n = line.size();
    if (pos < n && line[pos] == u'"') {
        ++pos;
        while (pos < n) {
            if (line[pos] == u'"') {
                if (pos + 1 < n && line[pos + 1] == u'"') {
                    text += u'"';
                    pos += 2;
                    continue;
                }
                ++pos;  // the closing quote
                break;
            }
            // Copy the run up to the next quote in one go.
            qsizetype end = pos;
            while (end < n && line[end] != u'"')
                ++end;
            text += line.sliced(pos, end - pos);
            pos = end;
        }
        return pos;
    }
    qsizetype end = pos;
    while (end < n && line[end] != u',' && !isBlankOrControl(line[end]))
        ++end;
    text += line.sliced(pos, end - pos);
    return end;
}

}  // namespace detail

QStringList splitCommaText(QStringView line)
{
    QStringList fields;
    forEachCommaTextField(line, [&](qsizetype, QStringView f) {
        fields.append(f.toString());
        return true;
    });
    return fields;
}

void appendCommaTextField(QString& out, QStringView field)
{
    bool needsQuotes = false;
    for (QChar c : field) {
        if (isBlankOrControl(c)) {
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
