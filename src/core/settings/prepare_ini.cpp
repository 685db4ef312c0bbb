/*
 * Converts an existing settings file to one encoding. It decodes the bytes, splits them into lines
 * and writes them back atomically as UTF-16 LE with byte-order mark and CR LF.
 */
#include "settings/prepare_ini.h"

#include "io/text_codec.h"

namespace quillery {

WriteResult PrepareIniFile(const QString& path)
{
    bool exists = false;
    QString error;
    const QByteArray bytes = readWholeFile(path, &exists, &error);
    // The missing-file check comes before the error check, so a file that is not there is never
    // reported as a failure.
    if (!exists)
        return {true, {}};
    if (!error.isEmpty())
        return {false, error};
    const QString text = decodeText(bytes);
    QList<QString> lines;
    for (QStringView line : splitLines(text))
        lines.append(line.toString());
    return writeFileAtomically(path, encodeUtf16LeWithBom(joinLinesCrLf(lines)));
}

}  // namespace quillery
