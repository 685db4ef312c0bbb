// The comma-text line reader and the collection line parser, on lines of
// any text; and the writer's promise: a parsed record, written out as a
// line, reads back as the same record (ASCII quotes and commas aside, which
// the writer replaces for good).

#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "fuzz_support.h"
#include "io/text_codec.h"

using namespace quillery;

namespace {

QString withWriterReplacements(QStringView field)
{
    QString out = field.toString();
    out.replace(u'"', u'\u201D');
    out.replace(u',', u'\uFF0C');
    return out;
}

void checkLine(QStringView line)
{
    const QStringList fields = splitCommaText(line);
    qsizetype seen = forEachCommaTextField(line, [](qsizetype, QStringView) { return true; });
    FUZZ_CHECK(seen == fields.size());

    TBase parsed;
    if (!ParseRecordLine(7, parsed, line))
        return;
    FUZZ_CHECK(parsed.BRNO == 7 && parsed.Count == 0);
    const QString written = recordLine(parsed);
    FUZZ_CHECK(isStorableRecordLine(written));
    TBase reread;
    FUZZ_CHECK(ParseRecordLine(7, reread, written));
    for (int item = 1; item <= kLastItem; ++item)
        FUZZ_CHECK(reread.text(item) == withWriterReplacements(parsed.text(item)));
    // Once written, a record is a fixed point of writing and reading.
    TBase again;
    FUZZ_CHECK(ParseRecordLine(7, again, recordLine(reread)));
    FUZZ_CHECK(again == reread);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = decodeText(fuzz::bytesOf(data, size));
    for (QStringView line : splitLines(text))
        checkLine(line);
    return 0;
}
