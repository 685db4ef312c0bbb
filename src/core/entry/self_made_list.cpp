/*
 * Reads and writes the details note's own pick list: a text file in the data folder, one entry per
 * line. Both directions drop blank entries, so a round trip keeps the non-blank lines in their
 * order.
 */
#include "entry/self_made_list.h"

#include "io/text_codec.h"
#include "io/text_file.h"

#include <QDir>

namespace quillery {

QString selfMadeListPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("comDetaisNote"));
}

QStringList readSelfMadeList(const QString& dataFolder, QString* error)
{
    QStringList entries;
    // When reading fails the text is empty, so no entries come back, and readTextFile's report
    // goes to *error.
    const QString text = readTextFile(selfMadeListPath(dataFolder), nullptr, error);
    for (QStringView line : splitLines(text))
        if (!line.trimmed().isEmpty())
            entries << line.toString();
    return entries;
}

WriteResult writeSelfMadeList(const QString& dataFolder, const QStringList& entries)
{
    QList<QString> lines;
    for (const QString& entry : entries)
        if (!entry.trimmed().isEmpty())
            lines << entry;
    return writeFileAtomically(selfMadeListPath(dataFolder), encodeUtf16LeWithBom(joinLinesCrLf(lines)));
}

}  // namespace quillery
