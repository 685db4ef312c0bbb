#include "exchange/record_file_writer.h"

#include "collection/record_line.h"
#include "io/text_codec.h"

namespace quillery {
namespace {

enum class RecordEncoding { Unknown, Utf16Le, Utf8, Cp932 };

RecordEncoding recordEncodingNamed(const QString& name)
{
    if (name == u"UNICODE")
        return RecordEncoding::Utf16Le;
    if (name == u"UTF8")
        return RecordEncoding::Utf8;
    if (name == u"SHIFTJIS")
        return RecordEncoding::Cp932;
    return RecordEncoding::Unknown;
}

QByteArrayView markOf(RecordEncoding encoding)
{
    switch (encoding) {
    case RecordEncoding::Utf16Le: return QByteArrayView("\xFF\xFE", 2);
    case RecordEncoding::Utf8: return QByteArrayView("\xEF\xBB\xBF", 3);
    default: return {};
    }
}

// Lines go out in pieces of about this many characters, so that an export
// never holds the whole text and its encoded bytes at once.
constexpr qsizetype kPieceChars = 1 << 19;

// One piece of whole lines, encoded and written.
bool writePiece(AtomicFileWriter& file, QStringView text, RecordEncoding encoding)
{
    switch (encoding) {
    case RecordEncoding::Utf16Le:
        return file.write(QByteArrayView(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    case RecordEncoding::Utf8: return file.write(text.toUtf8());
    case RecordEncoding::Cp932: {
        const QByteArray bytes = encodeCp932(text);
        return !bytes.isEmpty() && file.write(bytes);
    }
    default: return false;
    }
}

}  // namespace

WriteResult SaveRecordsAs(const RecordTable& table, const QString& path, const QString& encoding)
{
    if (table.empty())
        return {true, {}};
    const RecordEncoding chosen = recordEncodingNamed(encoding);
    if (chosen == RecordEncoding::Unknown)
        return {false, QStringLiteral("不明な文字コードです: ") + encoding};
    AtomicFileWriter file(path);
    QString piece;
    piece.reserve(kPieceChars + kPieceChars / 4);
    bool written = file.write(markOf(chosen));
    for (auto record = table.cbegin(); written && record != table.cend(); ++record) {
        appendRecordLine(piece, *record);
        piece += u"\r\n";
        if (piece.size() >= kPieceChars) {
            written = writePiece(file, piece, chosen);
            piece.resize(0);
        }
    }
    if (written && !piece.isEmpty())
        written = writePiece(file, piece, chosen);
    if (!written) {
        // The writer is left uncommitted, so the target stays as it was. A
        // piece CP932 could not encode at all leaves no system error behind.
        return file.status().ok ? WriteResult{false, QStringLiteral("文字コードの変換に失敗しました")} : file.status();
    }
    return file.commit();
}

RecordTable recordsInOrder(const RecordTable& table, const std::vector<int>& records)
{
    RecordTable volumes;
    volumes.reserve(records.size());
    for (const int record : records)
        if (record >= 0 && size_t(record) < table.size())
            volumes.push_back(table[size_t(record)]);
    return volumes;
}

}  // namespace quillery
