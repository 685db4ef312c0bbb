// The text-file decoder (byte-order mark, UTF-8 or CP932) on any bytes, and
// the encoders on any UTF-16, lone surrogates included.

#include "fuzz_support.h"
#include "io/text_codec.h"

using namespace quillery;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    detectEncoding(bytes);
    const QString text = decodeText(bytes);
    decodeCp932(bytes);
    qsizetype total = 0;
    for (QStringView line : splitLines(text))
        total += line.size();
    FUZZ_CHECK(total <= text.size());

    // What the program writes, it reads back unchanged.
    if (text.isValidUtf16() && !text.startsWith(QChar(0xFEFF))) {
        FUZZ_CHECK(decodeText(encodeUtf16LeWithBom(text)) == text);
        FUZZ_CHECK(decodeText(encodeUtf8WithBom(text)) == text);
    }

    const QString units = fuzz::rawUtf16(data, size);
    encodeCp932(units);
    encodeUtf16LeWithBom(units);
    encodeUtf8WithBom(units);
    return 0;
}
