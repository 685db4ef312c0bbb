#include "print/print_lines.h"

#include "io/text_codec.h"

namespace quillery {
namespace {

const QString kEllipsis = QStringLiteral("…");  // two bytes in CP932
// Between two columns: without it a full cell runs into the next one
// ("ヤマダ レイコ水野　菜生").
const QString kColumnGap = QStringLiteral(" ");

QString padded(QStringView text, int textWidth, int width)
{
    QString out = text.toString();
    if (textWidth < width)
        out += QString(width - textWidth, u' ');
    return out;
}

// The length in UTF-16 units and the code point of the character at `at`.
char32_t codePointAt(QStringView text, qsizetype at, qsizetype& units)
{
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[at + 1]);
    }
    units = 1;
    return c.unicode();
}

// The longest leading part of `text` that takes at most `limit` bytes, and
// the bytes it takes.
QStringView leadingPart(QStringView text, int limit, int& taken)
{
    taken = 0;
    for (qsizetype at = 0, units = 0; at < text.size(); at += units) {
        const int w = cp932Width(codePointAt(text, at, units));
        if (taken + w > limit)
            return text.first(at);
        taken += w;
    }
    return text;
}

QString withoutLineBreaks(QStringView text)
{
    QString out = text.toString();
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

}  // namespace

int printWidth(int widthPixels)
{
    return widthPixels > 0 ? widthPixels / 6 : 0;
}

QString fitCell(QStringView cell, int width)
{
    const QString text = withoutLineBreaks(cell);
    const int textWidth = cp932Width(text);
    if (textWidth <= width)
        return padded(text, textWidth, width);
    if (width < 2)  // no room for the mark: the column stays blank
        return QString(width, u' ');
    int taken = 0;
    const QStringView kept = leadingPart(text, width - 2, taken);
    // A double-byte character across the cut leaves one byte over: a blank
    // after the mark keeps the cell exactly `width` bytes.
    return kept.toString() + kEllipsis + QString(width - 2 - taken, u' ');
}

QStringList buildPrintLines(const PrintTable& table)
{
    QList<int> widths;
    QString header;
    int total = 0;
    for (const PrintColumn& column : table.columns) {
        const int w = printWidth(column.widthPixels);
        if (!widths.isEmpty()) {
            header += kColumnGap;
            total += int(kColumnGap.size());
        }
        widths.append(w);
        total += w;
        const QString caption = withoutLineBreaks(column.caption);
        header += padded(caption, cp932Width(caption), w);
    }
    QStringList lines;
    lines.reserve(table.rows.size() + 2);
    lines.append(header);
    lines.append(QString(total, u'-'));
    for (const QStringList& row : table.rows) {
        QString line;
        for (qsizetype c = 0; c < widths.size(); ++c) {
            if (c > 0)
                line += kColumnGap;
            line += fitCell(c < row.size() ? QStringView(row[c]) : QStringView(), widths[c]);
        }
        lines.append(line);
    }
    return lines;
}

QStringList splitByWidth(QStringView line, int width)
{
    int taken = 0;
    QStringView first = leadingPart(line, width, taken);
    if (first.isEmpty() && !line.isEmpty()) {  // a strip narrower than one character still takes one
        qsizetype units = 0;
        codePointAt(line, 0, units);
        first = line.first(units);
    }
    return {first.toString(), line.sliced(first.size()).toString()};
}

}  // namespace quillery
