#include "io/text_codec.h"

#include "io/line_cursor.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <memory>
#include <unicode/ucnv.h>

namespace quillery {
namespace {

constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openCp932()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("windows-932", &status));
    if (U_FAILURE(status) || !conv)
        qFatal("ICU has no windows-932 converter: %s", u_errorName(status));
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(conv.get(), "?", 1, &status);
    return conv;
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

// Characters that CP932 holds under another code point: the Unicode forms that
// Japanese text from other systems carries for the same glyphs.
char16_t cp932LookAlike(char16_t c)
{
    switch (c) {
    case u'\u301C': return u'\uFF5E';  // wave dash
    case u'\u2016': return u'\u2225';  // double vertical line
    case u'\u2212': return u'\uFF0D';  // minus sign
    case u'\u00A2': return u'\uFFE0';  // cent sign
    case u'\u00A3': return u'\uFFE1';  // pound sign
    case u'\u00AC': return u'\uFFE2';  // not sign
    case u'\u2014': return u'\u2015';  // em dash
    case u'\u00A5': return u'\\';      // yen sign: 0x5C on Japanese Windows
    case u'\u203E': return u'~';       // overline
    default: return c;
    }
}

}  // namespace

TextEncoding detectEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView(kUtf16LeBom, 2)))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith(QByteArrayView(kUtf16BeBom, 2)))
        return TextEncoding::Utf16BE;
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3)))
        return TextEncoding::Utf8;
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

QString decodeCp932(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    Converter conv = openCp932();
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(out.data()), out.size(),
                                    bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    out.truncate(n);
    return out;
}

QString decodeText(QByteArrayView bytes)
{
    switch (detectEncoding(bytes)) {
    case TextEncoding::Utf16LE: {
        const QByteArrayView body = bytes.sliced(2);
        QString out(body.size() / 2, Qt::Uninitialized);
        memcpy(out.data(), body.data(), size_t(out.size()) * 2);
        return out;
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder decoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
        return decoder(bytes.sliced(2));
    }
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes.startsWith(QByteArrayView(kUtf8Bom, 3)) ? bytes.sliced(3) : bytes);
    case TextEncoding::Cp932:
        return decodeCp932(bytes);
    }
    return {};
}

QByteArray encodeUtf16LeWithBom(QStringView text)
{
    QByteArray out(2 + text.size() * 2, Qt::Uninitialized);
    out[0] = '\xFF';
    out[1] = '\xFE';
    if (!text.isEmpty())  // an empty view may have no data pointer at all
        memcpy(out.data() + 2, text.data(), size_t(text.size()) * 2);
    return out;
}

QByteArray encodeUtf8WithBom(QStringView text)
{
    return QByteArray(kUtf8Bom, 3) + text.toUtf8();
}

QByteArray encodeCp932(QStringView text)
{
    if (text.isEmpty())
        return {};
    QString mapped = text.toString();
    for (QChar& c : mapped)
        c = QChar(cp932LookAlike(c.unicode()));
    Converter conv = openCp932();
    QByteArray out(mapped.size() * 2 + 16, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()),
                                      reinterpret_cast<const UChar*>(mapped.utf16()), int32_t(mapped.size()), &status);
    if (U_FAILURE(status))
        return {};
    out.truncate(n);
    return out;
}

namespace {

// The width of every character of the Basic Multilingual Plane, found once by
// encoding each as encodeCp932 does.
std::array<unsigned char, 0x10000> buildCp932Widths()
{
    std::array<unsigned char, 0x10000> widths{};
    Converter conv = openCp932();
    char out[8];
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {  // a lone surrogate is written as "?"
            widths[c] = 1;
            continue;
        }
        const UChar in = cp932LookAlike(char16_t(c));
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucnv_fromUChars(conv.get(), out, int32_t(sizeof out), &in, 1, &status);
        widths[c] = U_SUCCESS(status) && n > 0 ? (unsigned char)(n) : 1;
    }
    return widths;
}

}  // namespace

int cp932Width(char32_t c)
{
    static const std::array<unsigned char, 0x10000> widths = buildCp932Widths();
    if (c < 0x80)
        return 1;
    return c < 0x10000 ? widths[c] : 1;  // outside the plane: "?"
}

int cp932Width(QStringView text)
{
    int width = 0;
    for (char32_t c : text.toUcs4())
        width += cp932Width(c);
    return width;
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    lines.reserve(text.size() / 256 + 1);
    LineCursor cursor(text);
    QStringView line;
    while (cursor.next(line))
        lines.append(line);
    return lines;
}

QString joinLinesCrLf(const QList<QString>& lines)
{
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size() + 2;
    QString out;
    out.reserve(total);
    for (const QString& l : lines) {
        out += l;
        out += u"\r\n";
    }
    return out;
}

}  // namespace quillery
