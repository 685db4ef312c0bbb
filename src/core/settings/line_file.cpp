/*
 * Reads and rewrites files of plain lines. AppendLine, ReplaceLine and DeleteLine each refuse a
 * line holding CR or LF, because it would come back as two lines on the next read. Each then reads
 * the whole file through readForChange, edits the list in memory and writes every line back with
 * writeLineFile. A read error stops the change before anything is written, so an unreadable file
 * is not replaced by one holding only the new line.
 */
#include "settings/line_file.h"

#include "io/text_codec.h"

namespace quillery {
namespace {

bool holdsLineBreak(const QString& line) { return line.contains(u'\r') || line.contains(u'\n'); }

WriteResult lineBreakRefused()
{
    return {false, QStringLiteral("改行を含む行はファイルに書き込めません。")};
}

WriteResult positionRefused(const QString& path, qsizetype position, qsizetype count)
{
    return {false, QStringLiteral("%1\r\nの %2 行目はありません（%3 行のファイルです）。")
                       .arg(path)
                       .arg(position + 1)
                       .arg(count)};
}

// Reads the lines for a change; a file that exists but cannot be read is
// never rewritten from nothing.
bool readForChange(const QString& path, QStringList& lines, WriteResult& failure)
{
    QString error;
    lines = readLineFile(path, &error);
    // A missing file leaves error empty and lines empty, so a change to a missing file proceeds as
    // if the file were empty.
    if (error.isEmpty())
        return true;
    failure = {false, error};
    return false;
}

}  // namespace

QStringList readLineFile(const QString& path, QString* error)
{
    bool exists = false;
    QString readError;
    // A missing file gives an empty list with no error. A file that exists but fails to read gives
    // an empty list with the reason in *error.
    const QByteArray bytes = readWholeFile(path, &exists, &readError);
    if (error)
        *error = readError;
    QStringList lines;
    if (!exists || !readError.isEmpty())
        return lines;
    const QString text = decodeText(bytes);
    for (QStringView line : splitLines(text))
        lines.append(line.toString());
    return lines;
}

WriteResult writeLineFile(const QString& path, const QStringList& lines)
{
    return writeFileAtomically(path, encodeUtf16LeWithBom(joinLinesCrLf(lines)));
}

WriteResult AppendLine(const QString& path, const QString& line)
{
    if (holdsLineBreak(line))
        return lineBreakRefused();
    QStringList lines;
    WriteResult failure;
    if (!readForChange(path, lines, failure))
        return failure;
    lines.append(line);
    return writeLineFile(path, lines);
}

WriteResult ReplaceLine(const QString& path, const QString& line, qsizetype position)
{
    if (holdsLineBreak(line))
        return lineBreakRefused();
    QStringList lines;
    WriteResult failure;
    if (!readForChange(path, lines, failure))
        return failure;
    // The range is only known after reading. Negative positions and positions at or past the end
    // are refused, and the file is left as it was.
    if (position < 0 || position >= lines.size())
        return positionRefused(path, position, lines.size());
    lines[position] = line;
    return writeLineFile(path, lines);
}

WriteResult DeleteLine(const QString& path, qsizetype position)
{
    QStringList lines;
    WriteResult failure;
    if (!readForChange(path, lines, failure))
        return failure;
    if (position < 0 || position >= lines.size())
        return positionRefused(path, position, lines.size());
    lines.removeAt(position);
    return writeLineFile(path, lines);
}

}  // namespace quillery
