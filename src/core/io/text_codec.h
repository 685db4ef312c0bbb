#pragma once
// Text files as the program reads and writes them: a byte-order mark decides
// the encoding; without one, valid UTF-8 is UTF-8 and anything else is CP932
// (the Windows code page the collections were written in).

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QList>

namespace quillery {

enum class TextEncoding { Utf16LE, Utf16BE, Utf8, Cp932 };

// The encoding the bytes are in, by the byte-order mark or, without one, by
// whether they are valid UTF-8.
TextEncoding detectEncoding(QByteArrayView bytes);

// Decodes with detectEncoding(); the byte-order mark is not part of the text.
QString decodeText(QByteArrayView bytes);

QString decodeCp932(QByteArrayView bytes);

// "FF FE" + UTF-16 little-endian.
QByteArray encodeUtf16LeWithBom(QStringView text);
// "EF BB BF" + UTF-8.
QByteArray encodeUtf8WithBom(QStringView text);
// CP932 without a mark. A character CP932 cannot hold becomes its closest
// look-alike where one exists (wave dash to fullwidth tilde, ...), else "?".
QByteArray encodeCp932(QStringView text);

// The bytes one character takes in CP932 as encodeCp932 writes it: 1 for
// ASCII and half-width katakana, 2 for the double-byte characters, 1 for a
// character written as "?".
int cp932Width(char32_t c);
// The bytes the text takes in CP932.
int cp932Width(QStringView text);

// Splits text into lines: CR LF, a lone CR and a lone LF each end a line.
// A final line break does not open an empty last line.
QList<QStringView> splitLines(QStringView text);

// Joins lines with CR LF after every line (also the last).
QString joinLinesCrLf(const QList<QString>& lines);

}  // namespace quillery
