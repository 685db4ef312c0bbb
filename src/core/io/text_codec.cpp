#include "io/text_codec.h"

#include "io/large_pages.h"
#include "io/line_cursor.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <memory>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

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
    if (bytes.size() > INT32_MAX) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString ignored = decoder(bytes);
        return !decoder.hasError();
    }
    // Measures the text without making it, and stops at the first byte that
    // is not UTF-8: a CP932 file is told apart at its first Japanese letter.
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), int32_t(bytes.size()), &status);
    return status != U_INVALID_CHAR_FOUND && status != U_ILLEGAL_CHAR_FOUND && status != U_TRUNCATED_CHAR_FOUND
        && (U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING);
}

QString decodeCp932WithIcu(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    Converter conv = openCp932();
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                    bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    out.truncate(n);
    return out;
}

// CP932 decoded through tables taken from ICU's converter once: one unit for
// every byte that stands alone and for every lead and trail byte pair that
// ICU turns into exactly one character whatever surrounds it. A line holding
// anything else (a broken pair, a byte ICU reads otherwise) is decoded by
// ICU itself; the code has no shift states and no pair spans a line end, so
// line by line gives what ICU gives for the whole text.
constexpr char16_t kAskIcu = 0xFFFF;

constexpr bool isCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct Cp932Tables {
    std::array<char16_t, 0x100> single;
    std::array<char16_t, 0x10000> pair;
};

std::unique_ptr<Cp932Tables> buildCp932Tables()
{
    auto tables = std::make_unique<Cp932Tables>();
    tables->single.fill(kAskIcu);
    tables->pair.fill(kAskIcu);
    Converter conv = openCp932();
    const auto decode = [&conv](std::initializer_list<unsigned char> in, UChar* out) {
        const char bytes[3] = {char(in.size() > 0 ? in.begin()[0] : 0), char(in.size() > 1 ? in.begin()[1] : 0),
                               char(in.size() > 2 ? in.begin()[2] : 0)};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(conv.get(), out, 4, bytes, int32_t(in.size()), &status);
        return U_SUCCESS(status) ? n : -1;
    };
    UChar alone[4], withLetter[4], withWide[4];
    for (int b = 0; b < 0x100; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (isCp932Lead(byte))
            continue;
        // Stands alone: the same before an ASCII letter and before a pair.
        if (decode({byte}, alone) == 1 && decode({byte, 0x41}, withLetter) == 2 && withLetter[0] == alone[0]
            && withLetter[1] == u'A' && decode({byte, 0x81, 0x40}, withWide) == 2 && withWide[0] == alone[0]
            && withWide[1] == u'\u3000')
            tables->single[size_t(b)] = alone[0];
    }
    UChar out[4];
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932Lead(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (decode({static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)}, out) == 1)
                tables->pair[size_t(lead << 8 | trail)] = out[0];
    }
    return tables;
}

const Cp932Tables& cp932Tables()
{
    static const std::unique_ptr<Cp932Tables> tables = buildCp932Tables();
    return *tables;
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
    if (bytes.size() >= INT32_MAX)
        return decodeCp932WithIcu(bytes);
    const Cp932Tables& tables = cp932Tables();
    // At most one unit per byte: every character of the code is in the
    // Basic Multilingual Plane.
    QString text(bytes.size(), Qt::Uninitialized);
    preferLargePages(text.data(), size_t(text.size()) * sizeof(char16_t));
    char16_t* const first = reinterpret_cast<char16_t*>(text.data());
    char16_t* const last = first + text.size();
    char16_t* out = first;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    const unsigned char* lineIn = in;
    char16_t* lineOut = out;
    Converter conv;
    while (in < end) {
        const unsigned char b = *in;
        if (b == '\n') {
            *out++ = u'\n';
            lineIn = ++in;
            lineOut = out;
            continue;
        }
        char16_t c = tables.single[b];
        int length = 1;
        if (isCp932Lead(b)) {
            c = in + 1 < end ? tables.pair[size_t(b << 8 | in[1])] : kAskIcu;
            length = 2;
        }
        if (c != kAskIcu) {
            *out++ = c;
            in += length;
            continue;
        }
        // This line as ICU reads it, from its start to its end.
        const auto* newline = static_cast<const unsigned char*>(memchr(in, '\n', size_t(end - in)));
        const unsigned char* lineEnd = newline ? newline + 1 : end;
        if (!conv)
            conv = openCp932();
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(lineOut), int32_t(last - lineOut),
                                        reinterpret_cast<const char*>(lineIn), int32_t(lineEnd - lineIn), &status);
        if (U_FAILURE(status))
            return decodeCp932WithIcu(bytes);
        out = lineOut + n;
        lineIn = in = lineEnd;
        lineOut = out;
    }
    text.truncate(out - first);
    return text;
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
