#include "io/text_file.h"

#include "io/file_error.h"
#include "io/large_pages.h"
#include "io/text_codec.h"

#include <QFile>

namespace quillery {
namespace {

// The rest of a UTF-16 LE file after its mark, read into the text itself.
// False when the file did not hold the expected number of bytes (it changed
// while being read); the caller then reads it the ordinary way.
bool readUtf16LeBody(QFile& file, qint64 bodyBytes, QString& text)
{
    text = QString(qsizetype(bodyBytes / 2), Qt::Uninitialized);
    char* into = reinterpret_cast<char*>(text.data());
    const qint64 wanted = qint64(text.size()) * 2;
    preferLargePages(into, size_t(wanted));
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = file.read(into + got, wanted - got);
        if (n <= 0)
            return false;
        got += n;
    }
    char ignored[2];
    return file.read(ignored, bodyBytes - wanted + 1) == bodyBytes - wanted;
}

// The whole file in one buffer that asks for huge pages (a collection kept
// in another encoding than UTF-16). False when the file did not hold `size`
// bytes; the caller then reads it the ordinary way.
bool readWholeBody(QFile& file, qint64 size, QByteArray& bytes)
{
    bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
    preferLargePages(bytes.data(), size_t(size));
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n <= 0)
            return false;
        got += n;
    }
    char ignored;
    return file.read(&ignored, 1) == 0;
}

}  // namespace

QString readTextFile(const QString& path, bool* exists, QString* error)
{
    QFile file(path);
    const bool present = file.exists();
    if (exists)
        *exists = present;
    if (!present)
        return {};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = fileErrorReason(file, FileAction::Read);
        return {};
    }
    char mark[2];
    const qint64 size = file.size();
    QString text;
    if (size >= 2 && file.read(mark, 2) == 2 && mark[0] == '\xFF' && mark[1] == '\xFE'
        && readUtf16LeBody(file, size - 2, text))
        return text;
    if (!file.seek(0)) {
        if (error)
            *error = fileErrorReason(file, FileAction::Read);
        return {};
    }
    QByteArray bytes;
    // A file that changed its size while being read: what it holds now.
    if (!readWholeBody(file, size, bytes) && file.seek(0))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = fileErrorReason(file, FileAction::Read);
        return {};
    }
    return decodeText(bytes);
}

}  // namespace quillery
