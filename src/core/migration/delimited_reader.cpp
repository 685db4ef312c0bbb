#include "migration/delimited_reader.h"

#include <csv.h>

namespace quillery {
namespace {

// libcsv's parser states (its source names them ROW_NOT_BEGUN and
// FIELD_BEGUN): a line fed between two records starts a new record, and a
// quoted field still begun at the end never found its closing quote.
constexpr int kBetweenRecords = 0;
constexpr int kInsideField = 2;
// A quote that never closes swallows the rest of the file. Reading resumes
// after its line, but a hostile file full of them would make that quadratic,
// so only this many are recovered from.
constexpr int kMaxRecoveries = 20;
// A header longer than this is not the first line of a delimited file.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

int onlyBlankIsSpace(unsigned char c) { return c == ' ' ? 1 : 0; }

// The end of the physical line starting at `pos`: after its LF, after a CR
// not followed by LF, or the end of the text.
qsizetype lineEnd(const QByteArray& bytes, qsizetype pos)
{
    const qsizetype size = bytes.size();
    const char* data = bytes.constData();
    for (qsizetype i = pos; i < size; ++i) {
        if (data[i] == '\n')
            return i + 1;
        if (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n'))
            return i + 1;
    }
    return size;
}

bool allEmpty(const QStringList& fields)
{
    for (const QString& f : fields)
        if (!QStringView(f).trimmed().isEmpty())
            return false;
    return true;
}

class Reader {
public:
    Reader(QByteArray utf8, char16_t delimiter) : m_bytes(std::move(utf8)), m_delimiter(char(delimiter))
    {
        m_table.delimiter = delimiter;
    }

    DelimitedTable run()
    {
        qsizetype from = 0;
        int line = 1;
        for (int recoveries = 0;; ++recoveries) {
            if (parseFrom(from, line) || recoveries == kMaxRecoveries)
                break;
            // The record starting at m_recordStart never ended: skip its
            // first line and read on from the next.
            from = lineEnd(m_bytes, m_recordStartOffset);
            line = m_recordStart + 1;
        }
        return std::move(m_table);
    }

private:
    // Parses to the end of the text. False when a quoted field was still
    // open at the end (reported; the caller resumes after its first line).
    bool parseFrom(qsizetype from, int line)
    {
        csv_parser parser;
        csv_init(&parser, 0);
        csv_set_delim(&parser, static_cast<unsigned char>(m_delimiter));
        csv_set_space_func(&parser, onlyBlankIsSpace);
        m_fields.clear();
        for (qsizetype pos = from; pos < m_bytes.size(); ++line) {
            const qsizetype end = lineEnd(m_bytes, pos);
            if (parser.pstate == kBetweenRecords) {
                m_recordStart = line;
                m_recordStartOffset = pos;
            }
            const size_t length = size_t(end - pos);
            if (csv_parse(&parser, m_bytes.constData() + pos, length, onField, onRecordEnd, this) != length) {
                problem(m_recordStart, QStringLiteral("行を読めません（%1）").arg(QString::fromUtf8(
                                           csv_strerror(csv_error(&parser)))));
                csv_free(&parser);
                return true;
            }
            pos = end;
        }
        const bool closed = !(parser.quoted && parser.pstate == kInsideField);
        if (closed)
            csv_fini(&parser, onField, onRecordEnd, this);
        csv_free(&parser);
        if (!closed) {
            m_fields.clear();
            problem(m_recordStart, QStringLiteral("引用符（\"）が閉じていません。"));
        }
        return closed;
    }

    static void onField(void* data, size_t length, void* self)
    {
        auto* reader = static_cast<Reader*>(self);
        reader->m_fields.append(QString::fromUtf8(static_cast<const char*>(data), qsizetype(length)));
    }

    static void onRecordEnd(int, void* self) { static_cast<Reader*>(self)->endRecord(); }

    void endRecord()
    {
        QStringList fields = std::move(m_fields);
        m_fields = {};
        m_fields.reserve(m_table.header.size());
        if (allEmpty(fields))
            return;
        if (m_table.header.isEmpty()) {
            m_table.header = std::move(fields);
            return;
        }
        const qsizetype columns = m_table.header.size();
        while (fields.size() > columns && QStringView(fields.last()).trimmed().isEmpty())
            fields.removeLast();
        if (fields.size() != columns) {
            problem(m_recordStart, QStringLiteral("列の数が見出しと合いません（%1 列、見出しは %2 列）。")
                                       .arg(fields.size())
                                       .arg(columns));
            return;
        }
        m_table.rows.push_back({m_recordStart, std::move(fields)});
    }

    void problem(int line, const QString& reason) { m_table.problems.push_back({line, reason}); }

    const QByteArray m_bytes;
    const char m_delimiter;
    DelimitedTable m_table;
    QStringList m_fields;
    int m_recordStart = 1;
    qsizetype m_recordStartOffset = 0;
};

qsizetype fieldCount(QStringView firstRecord, char16_t delimiter)
{
    const DelimitedTable table = readDelimited(firstRecord, delimiter);
    return table.header.size();
}

}  // namespace

char16_t detectDelimiter(QStringView text)
{
    // The first line that holds anything: the header.
    qsizetype begin = 0;
    while (begin < text.size() && (text[begin] == u'\r' || text[begin] == u'\n'))
        ++begin;
    qsizetype end = begin;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    const QStringView header = text.sliced(begin, end - begin);
    if (header.isEmpty() || header.size() > kMaxHeaderBytes)
        return 0;
    for (QChar c : header)
        if (c.unicode() < 0x20 && c != u'\t')
            return 0;  // binary data, not a header
    const qsizetype tabs = fieldCount(header, u'\t');
    const qsizetype commas = fieldCount(header, u',');
    if (tabs < 2 && commas < 2)
        return 0;
    return tabs > commas ? u'\t' : u',';
}

DelimitedTable readDelimited(QStringView text, char16_t delimiter)
{
    return Reader(text.toUtf8(), delimiter).run();
}

DelimitedTable readDelimitedUtf8(QByteArray utf8, char16_t delimiter)
{
    return Reader(std::move(utf8), delimiter).run();
}

}  // namespace quillery
