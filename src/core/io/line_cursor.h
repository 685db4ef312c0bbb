#pragma once
// Walks the lines of a text one at a time: CR LF, a lone CR and a lone LF
// each end a line, and a final line break does not open an empty last line.
// A large file is read line by line while each line is still in the cache,
// instead of listing every line first.

#include <QStringView>

namespace quillery {

class LineCursor {
public:
    explicit LineCursor(QStringView text) : m_text(text) {}

    // The next line, without its line break; false after the last one. The
    // cursor never looks back at lines it has given out, so the caller may
    // rewrite them in place.
    bool next(QStringView& line)
    {
        const qsizetype n = m_text.size();
        if (m_start >= n)
            return false;
        // Line feeds are found with Qt's vectorised search; carriage returns
        // are looked for only within each stretch up to the next line feed,
        // so a text of lone CRs stays linear too.
        if (m_nextLf < m_start) {
            m_nextLf = m_text.indexOf(u'\n', m_start);
            if (m_nextLf < 0)
                m_nextLf = n;  // no more line feeds: never searched for again
        }
        const qsizetype stretchEnd = m_nextLf;
        const qsizetype cr = m_text.sliced(m_start, stretchEnd - m_start).indexOf(u'\r');
        if (cr >= 0 && m_start + cr != stretchEnd - 1) {  // a lone CR (or a CR ending the text)
            line = m_text.sliced(m_start, cr);
            m_start += cr + 1;
            return true;
        }
        const qsizetype lineEnd = cr >= 0 ? stretchEnd - 1 : stretchEnd;
        line = m_text.sliced(m_start, lineEnd - m_start);
        m_start = stretchEnd + 1;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_nextLf = -1;
};

}  // namespace quillery
