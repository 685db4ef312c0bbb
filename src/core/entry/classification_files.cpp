/*
 * Builds the default table files from the built-in names and writes them. It also moves table text
 * between disk and editor, converting line ends so the editor sees "\n" and the file keeps CR LF.
 */
#include "entry/classification_files.h"

#include "entry/classification_codes.h"
#include "io/text_codec.h"

#include <QStringList>

namespace quillery {
namespace {

QString tableText(const char16_t* section, int lastKey, QString (*name)(QStringView))
{
    // Produces a "[section]" line followed by "key=name" lines in key order.
    QStringList lines{QStringLiteral("[%1]").arg(QString::fromUtf16(section))};
    for (int key = 0; key <= lastKey; ++key) {
        const QString k = QString::number(key);
        lines.append(k + u'=' + name(k));
    }
    lines.append(QString());  // the empty line after a section, as every settings file has
    return joinLinesCrLf(lines);
}

}  // namespace

QString newReadershipTable() { return tableText(u"Code1", 9, defaultReadershipName); }
QString newFormTable() { return tableText(u"Code2", 9, defaultFormName); }
// Numbers absent from the built-in subjects still get a line with an empty name, such as "3=".
QString newSubjectTable() { return tableText(u"Code3", 98, defaultSubjectName); }

WriteResult KindCDMakeIni(const ClassificationFiles& files)
{
    const std::pair<const QString*, QString> tables[] = {
        {&files.code0, newReadershipTable()}, {&files.code1, newFormTable()}, {&files.code2, newSubjectTable()}};
    // The files are written in the order code0, code1, code2; after a failure, the files already
    // written stay written.
    for (const auto& [path, text] : tables) {
        WriteResult r = writeFileAtomically(*path, encodeUtf16LeWithBom(text));
        if (!r)
            return r;
    }
    return {true, {}};
}

QString readTableText(const QString& path, QString* error)
{
    bool exists = false;
    // A missing file reads as no bytes, so its text is empty.
    const QByteArray bytes = readWholeFile(path, &exists, error);
    QString text = decodeText(bytes);
    // CR LF is turned into "\n" before any lone CR, so one line end never becomes two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

WriteResult writeTableText(const QString& path, const QString& text)
{
    QString crlf = text;
    // Existing CR LF pairs are first reduced to "\n", so they do not become CR CR LF.
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    return writeFileAtomically(path, encodeUtf16LeWithBom(crlf));
}

}  // namespace quillery
