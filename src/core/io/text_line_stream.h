#pragma once
// Reads a text file line by line without holding it whole: a UTF-16 LE file,
// the form the program writes its collection in, is read in pieces; any
// other file is read and decoded whole (decodeText) and then walked. Line
// breaks as LineCursor has them: CR LF, a lone CR and a lone LF each end a
// line, and a final line break does not open an empty last line.

#include <QFile>
#include <QString>
#include <QStringView>

namespace quillery {

class TextLineStream {
public:
    explicit TextLineStream(const QString& path);

    // False when the file exists but cannot be read (error() tells why); a
    // missing file opens as an empty one and exists() says so.
    bool open();
    bool exists() const { return m_exists; }

    // The next line, without its line break; false after the last one or
    // on a read error (then error() is set). The view stays valid until the
    // next call.
    bool next(QStringView& line);

    const QString& error() const { return m_error; }

private:
    bool fill();

    QFile m_file;
    QString m_buffer;
    qsizetype m_position = 0;
    bool m_exists = false;
    bool m_atEnd = true;
    bool m_oddByte = false;
    char m_pendingByte = 0;
    QString m_error;
};

}  // namespace quillery
