#include "io/text_line_stream.h"

#include "io/file_error.h"
#include "io/text_file.h"

namespace quillery {
namespace {

// Characters read at a time from a UTF-16 file.
constexpr qsizetype kPieceChars = 1 << 19;

}  // namespace

TextLineStream::TextLineStream(const QString& path) : m_file(path) {}

bool TextLineStream::open()
{
    m_exists = m_file.exists();
    if (!m_exists)
        return true;
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = fileErrorReason(m_file, FileAction::Read);
        return false;
    }
    char mark[2];
    if (m_file.read(mark, 2) == 2 && mark[0] == '\xFF' && mark[1] == '\xFE') {
        m_atEnd = false;
        return true;
    }
    // Anything but UTF-16 LE is small or rare: decoded whole, as a load does.
    m_file.close();
    bool present = false;
    m_buffer = readTextFile(m_file.fileName(), &present, &m_error);
    return m_error.isEmpty();
}

// Drops what was given out and appends the next piece of the file. A byte
// left over from an odd read waits for its partner; an odd byte at the very
// end is no character and is dropped, as a whole read drops it.
bool TextLineStream::fill()
{
    m_buffer.remove(0, m_position);
    m_position = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + kPieceChars);
    char* into = reinterpret_cast<char*>(m_buffer.data() + kept);
    qint64 got = 0;
    if (m_oddByte) {
        into[0] = m_pendingByte;
        got = 1;
        m_oddByte = false;
    }
    const qint64 wanted = kPieceChars * 2;
    while (got < wanted) {
        const qint64 n = m_file.read(into + got, wanted - got);
        if (n < 0) {
            m_error = fileErrorReason(m_file, FileAction::Read);
            m_buffer.resize(kept);
            return false;
        }
        if (n == 0) {
            m_atEnd = true;
            break;
        }
        got += n;
    }
    if (got % 2 == 1 && !m_atEnd) {
        m_pendingByte = into[got - 1];
        m_oddByte = true;
    }
    m_buffer.resize(kept + got / 2);
    return true;
}

bool TextLineStream::next(QStringView& line)
{
    for (;;) {
        const QStringView rest = QStringView(m_buffer).sliced(m_position);
        const qsizetype lf = rest.indexOf(u'\n');
        if (lf < 0 && !m_atEnd) {
            if (!fill())
                return false;
            continue;
        }
        const qsizetype stretch = lf < 0 ? rest.size() : lf;
        const qsizetype cr = rest.first(stretch).indexOf(u'\r');
        if (cr >= 0 && !(lf >= 0 && cr == stretch - 1)) {  // a lone CR, or a CR ending the text
            line = rest.first(cr);
            m_position += cr + 1;
            return true;
        }
        if (lf >= 0) {
            line = rest.first(cr >= 0 ? cr : lf);
            m_position += lf + 1;
            return true;
        }
        if (rest.isEmpty())
            return false;
        line = rest;
        m_position = m_buffer.size();
        return true;
    }
}

}  // namespace quillery
