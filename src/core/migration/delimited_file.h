#pragma once
// A delimited file from another program, read whole: its encoding detected
// (a byte-order mark, else UTF-16 by its zero bytes, else valid UTF-8, else
// CP932) or chosen by the user, its delimiter found from the header, and
// its rows read (delimited_reader.h). A file that is not a delimited file is
// refused with the reason; nothing is read from it.

#include "io/text_codec.h"
#include "migration/delimited_reader.h"

#include <QString>
#include <optional>

namespace quillery {

// "UTF-8", "UTF-16LE", "UTF-16BE", "Shift_JIS (CP932)".
QString encodingDisplayName(TextEncoding encoding);
// The encoding an option names ("utf-8", "utf8", "utf-16", "utf-16le",
// "utf-16be", "cp932", "shift_jis", "sjis"; any case); none for others.
std::optional<TextEncoding> encodingFromName(const QString& name);

// The encoding of the bytes: the byte-order mark decides; without one, text
// whose every other byte is mostly zero is UTF-16, then UTF-8 when valid,
// else CP932.
TextEncoding detectImportEncoding(QByteArrayView bytes);
// The bytes decoded as `encoding`; a leading byte-order mark of that
// encoding is not part of the text.
QString decodeAs(QByteArrayView bytes, TextEncoding encoding);

struct DelimitedFile {
    QString error;  // the message for the user; empty when the file was read
    TextEncoding detected = TextEncoding::Utf8;
    TextEncoding used = TextEncoding::Utf8;  // the detected one unless overridden
    DelimitedTable table;
};

DelimitedFile readDelimitedFile(const QString& path, std::optional<TextEncoding> encoding = std::nullopt);

}  // namespace quillery
