#include "terminal_text.h"

#include <QTextBoundaryFinder>

namespace quillery::cli {
namespace {

// The wide ranges of East Asian Width that the CLI's texts use: Hangul
// Jamo, CJK symbols, kana and ideographs, full-width forms and the
// supplementary ideographs. Half-width katakana (U+FF61..FF9F) stay narrow.
bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F)
           || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
           || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

QString withoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.first(end).toString();
}

}  // namespace

int displayWidth(QStringView text)
{
    int width = 0;
    for (const uint c : text.toUcs4())
        width += isWide(c) ? 2 : 1;
    return width;
}

QStringList wrapToWidth(const QString& text, int width)
{
    QStringList lines;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype lineStart = 0;
    qsizetype lastBreak = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        const QStringView line = QStringView(text).sliced(lineStart, at - lineStart);
        if (lastBreak > lineStart && displayWidth(withoutTrailingBlanks(line)) > width) {
            lines.append(withoutTrailingBlanks(QStringView(text).sliced(lineStart, lastBreak - lineStart)));
            lineStart = lastBreak;
        }
        lastBreak = at;
    }
    if (lineStart < text.size() || lines.isEmpty())
        lines.append(withoutTrailingBlanks(QStringView(text).sliced(lineStart)));
    return lines;
}

}  // namespace quillery::cli
