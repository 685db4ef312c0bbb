// What a lookup plug-in writes, on any bytes: each line, and the whole
// answer joined as the bulk lookup joins it, is either refused with a reason
// or becomes a volume whose line the collection reads back as the same
// volume, with exactly the columns the program writes. The exchange file
// reader keeps exactly the lines the check passes, and never a shifted row.

#include "collection/collection_store.h"
#include "collection/comma_text.h"
#include "collection/record_line.h"
#include "fuzz_support.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "plugins/plugin_record.h"

using namespace quillery;

namespace {

// The kind of the check's answer.
PluginRecord::Kind checkOne(QStringView text)
{
    const PluginRecord checked = checkPluginRecord(text);
    switch (checked.kind) {
    case PluginRecord::Kind::Nothing:
        FUZZ_CHECK(text.trimmed().isEmpty());
        break;
    case PluginRecord::Kind::Refused:
        FUZZ_CHECK(!checked.reason.isEmpty());
        break;
    case PluginRecord::Kind::Record: {
        FUZZ_CHECK(isStorableRecordLine(checked.line));
        FUZZ_CHECK(forEachCommaTextField(checked.line, [](qsizetype, QStringView) { return true; }) == kLineColumns);
        TBase reread;
        FUZZ_CHECK(ParseRecordLine(0, reread, checked.line));
        FUZZ_CHECK(reread == checked.record);
        // Checking what passed changes nothing.
        FUZZ_CHECK(checkPluginRecord(checked.line).line == checked.line);
        break;
    }
    }
    return checked.kind;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::SilentMessages messages;
    const QString text = decodeText(fuzz::bytesOf(data, size));
    size_t records = 0;
    QString joined;
    for (QStringView line : splitLines(text)) {
        if (checkOne(line) == PluginRecord::Kind::Record)
            ++records;
        joined += line;
    }
    checkOne(joined);

    // The exchange file as the entry form's lookup reads it.
    static const QString exchange = fuzz::scratchFolder() + QStringLiteral("/Temp.dat");
    FUZZ_CHECK(writeFileAtomically(exchange, fuzz::bytesOf(data, size)).ok);
    RecordTable found;
    FUZZ_CHECK(LoadExchangeRecords(exchange, found, messages));
    FUZZ_CHECK(found.size() == records);
    for (size_t i = 0; i < found.size(); ++i)
        FUZZ_CHECK(found[i].BRNO == int(i));
    return 0;
}
