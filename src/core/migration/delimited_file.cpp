/*
 * Reads a delimited file for import. The whole file is read through readWholeFile, its encoding is
 * detected or taken from the caller, the delimiter is found from the first line that holds
 * anything, and the rows are parsed. UTF-8 bytes go to the parser as read, minus any byte-order
 * mark. Other encodings are decoded to a QString first, which readDelimited encodes back to UTF-8.
 * A failure fills DelimitedFile::error with a message that ends in the path, and the table is left
 * empty.
 */
#include "migration/delimited_file.h"

#include "io/atomic_file.h"
#include "io/file_error.h"

#include <QStringDecoder>

namespace quillery {
namespace {

// Enough of the file to tell UTF-16 by its zero bytes.
constexpr qsizetype kSniffBytes = 4096;

std::optional<TextEncoding> utf16ByZeroBytes(QByteArrayView bytes)
{
    // At most the first 4096 bytes are looked at, rounded down to an even count, so every pair has
    // both bytes.
    const qsizetype n = std::min(bytes.size(), kSniffBytes) & ~qsizetype(1);
    if (n < 2)
        return std::nullopt;
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        evenZeros += bytes[i] == 0;
        oddZeros += bytes[i + 1] == 0;
    }
    const qsizetype pairs = n / 2;
    // Latin text in UTF-16 has a zero in every pair; Japanese text has none,
    // but its delimiters, digits and line ends do.
    if (oddZeros * 4 > pairs && evenZeros * 4 < oddZeros)
        return TextEncoding::Utf16LE;
    if (evenZeros * 4 > pairs && oddZeros * 4 < evenZeros)
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

bool hasBom(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE: return bytes.startsWith("\xFF\xFE");
    case TextEncoding::Utf16BE: return bytes.startsWith("\xFE\xFF");
    case TextEncoding::Utf8: return bytes.startsWith("\xEF\xBB\xBF");
    // CP932 has no byte-order mark.
    case TextEncoding::Cp932: return false;
    }
    return false;
}

QString notDelimitedMessage(const QString& path)
{
    // The path follows the message on its own line, after CR LF.
    return QStringLiteral("区切り文字（カンマまたはタブ）で区切られた見出し付きのファイルではありません。"
                          "何も取り込みませんでした。\r\n")
        + path;
}

// The first line of UTF-8 text that holds anything, decoded: all that the
// delimiter is told from.
QString firstLineOf(QByteArrayView utf8)
{
    // Scanning bytes is sound here because CR and LF bytes never occur inside a multi-byte UTF-8
    // sequence.
    qsizetype begin = 0;
    while (begin < utf8.size() && (utf8[begin] == '\r' || utf8[begin] == '\n'))
        ++begin;
    qsizetype end = begin;
    while (end < utf8.size() && utf8[end] != '\r' && utf8[end] != '\n')
        ++end;
    return QString::fromUtf8(utf8.sliced(begin, end - begin));
}

}  // namespace

QString encodingDisplayName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case TextEncoding::Cp932: return QStringLiteral("Shift_JIS (CP932)");
    }
    return {};
}

std::optional<TextEncoding> encodingFromName(const QString& name)
{
    // Hyphens and underscores are removed after lowercasing: "Shift_JIS" becomes "shiftjis", and
    // plain "UTF-16" is read as little-endian.
    const QString n = name.trimmed().toLower().remove(u'-').remove(u'_');
    if (n == u"utf8")
        return TextEncoding::Utf8;
    if (n == u"utf16" || n == u"utf16le")
        return TextEncoding::Utf16LE;
    if (n == u"utf16be")
        return TextEncoding::Utf16BE;
    if (n == u"cp932" || n == u"shiftjis" || n == u"sjis" || n == u"windows31j" || n == u"ms932")
        return TextEncoding::Cp932;
    return std::nullopt;
}

TextEncoding detectImportEncoding(QByteArrayView bytes)
{
    // A byte-order mark decides before anything else, and FF FE is taken as UTF-16 LE.
    for (TextEncoding e : {TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Utf8})
        if (hasBom(bytes, e))
            return e;
    // The zero-byte test runs before the UTF-8 check because zero bytes are valid UTF-8, so Latin
    // text in UTF-16 would otherwise pass as UTF-8.
    if (const std::optional<TextEncoding> wide = utf16ByZeroBytes(bytes))
        return *wide;
    return detectEncoding(bytes);
}

QString decodeAs(QByteArrayView bytes, TextEncoding encoding)
{
    // Only a mark of the chosen encoding is removed: 3 bytes for UTF-8, 2 for either UTF-16.
    if (hasBom(bytes, encoding))
        bytes = bytes.sliced(encoding == TextEncoding::Utf8 ? 3 : 2);
    switch (encoding) {
    case TextEncoding::Utf8: return QString::fromUtf8(bytes);
    case TextEncoding::Utf16LE: return QStringDecoder(QStringConverter::Utf16LE)(bytes);
    case TextEncoding::Utf16BE: return QStringDecoder(QStringConverter::Utf16BE)(bytes);
    case TextEncoding::Cp932: return decodeCp932(bytes);
    }
    return {};
}

DelimitedFile readDelimitedFile(const QString& path, std::optional<TextEncoding> encoding)
{
    DelimitedFile file;
    bool exists = false;
    QString reason;
    QByteArray bytes = readWholeFile(path, &exists, &reason);
    if (!exists) {
        file.error = QStringLiteral("ファイルが見つかりません。\r\n") + path;
        return file;
    }
    if (!reason.isEmpty()) {
        file.error = fileFailureMessage(QStringLiteral("ファイルを読み込めませんでした。"), path, reason);
        return file;
    }
    // The detected encoding is recorded even when the caller chose one.
    file.detected = detectImportEncoding(bytes);
    file.used = encoding.value_or(file.detected);
    // The parser reads UTF-8: a UTF-8 file goes to it as read, the others
    // are decoded first.
    const bool utf8 = file.used == TextEncoding::Utf8;
    // Without this, the parser would receive the mark as a U+FEFF at the start of the first
    // header, and headerKey would keep it, so that header would match nothing.
    if (utf8 && hasBom(bytes, TextEncoding::Utf8))
        bytes.remove(0, 3);
    const QString text = utf8 ? QString() : decodeAs(bytes, file.used);
    // For UTF-8, only the first line is decoded, to find the delimiter, rather than converting the
    // whole file.
    const char16_t delimiter = utf8 ? detectDelimiter(firstLineOf(bytes)) : detectDelimiter(text);
    if (delimiter == 0) {
        file.error = notDelimitedMessage(path);
        return file;
    }
    // The UTF-8 bytes are moved into the parser; for other encodings the decoded text is encoded
    // back to UTF-8 inside readDelimited.
    file.table = utf8 ? readDelimitedUtf8(std::move(bytes), delimiter) : readDelimited(text, delimiter);
    return file;
}

}  // namespace quillery
