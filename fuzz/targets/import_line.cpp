// The import line conversion, current layout and Ver1, on any line: what it
// hands on is a collection line the loader reads back, free of the ASCII
// quotes and commas the line format cannot hold.

#include "collection/record_line.h"
#include "exchange/import_line.h"
#include "fuzz_support.h"
#include "io/text_codec.h"

using namespace quillery;

namespace {

void checkConverted(const std::optional<ImportFields>& fields)
{
    if (!fields)
        return;
    for (const QString& f : *fields)
        FUZZ_CHECK(!f.contains(u'"') && !f.contains(u','));
    const QString line = joinImportFields(*fields);
    TBase record;
    FUZZ_CHECK(ParseRecordLine(0, record, line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ImportRules rules;
    const QString text = decodeText(fuzz::bytesOf(data, size));
    for (QStringView line : splitLines(text)) {
        checkConverted(normaliseCurrentLine(line, rules));
        checkConverted(convertVer1Line(line, rules));
    }
    return 0;
}
