#include "exchange/record_file_writer.h"

#include "collection/record_line.h"
#include "io/text_codec.h"

namespace quillery {

bool encodeRecordText(QStringView text, const QString& encoding, QByteArray& bytes)
{
    if (encoding == u"UNICODE")
        bytes = encodeUtf16LeWithBom(text);
    else if (encoding == u"UTF8")
        bytes = encodeUtf8WithBom(text);
    else if (encoding == u"SHIFTJIS")
        bytes = encodeCp932(text);
    else
        return false;
    return true;
}

WriteResult SaveRecordsAs(const RecordTable& table, const QString& path, const QString& encoding)
{
    if (table.empty())
        return {true, {}};
    qsizetype estimate = 0;
    for (const TBase& record : table)
        estimate += record.textLength() + kLineColumns + 2;
    QString text;
    text.reserve(estimate + estimate / 16);
    for (const TBase& record : table) {
        appendRecordLine(text, record);
        text += u"\r\n";
    }
    QByteArray bytes;
    if (!encodeRecordText(text, encoding, bytes))
        return {false, QStringLiteral("不明な文字コードです: ") + encoding};
    return writeFileAtomically(path, bytes);
}

}  // namespace quillery
