// The NDL lookup's mapping of an SRU answer (records packed as XML or as a
// string), on any bytes: it never crashes, a malformed or cut answer gives
// no record, every record it makes is a storable collection line with its
// readings in the kana fields' half-width form, and the record the lookup
// picks for a book is about that book.

#include "collection/record_line.h"
#include "fuzz_support.h"
#include "kana_field_form.h"
#include "ndl_record.h"

#include <QXmlStreamReader>

using namespace quillery;
using namespace quillery::plugins;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer = fuzz::bytesOf(data, size).toByteArray();
    const QString base = QStringLiteral("https://ndl.example");
    const QList<RecordFields> records = ndlRecords(answer, base);
    if (!records.isEmpty()) {
        QXmlStreamReader xml(answer);
        while (!xml.atEnd())
            xml.readNext();
        FUZZ_CHECK(!xml.hasError());
    }
    for (const RecordFields& f : records) {
        const QString line = recordLineFromFields(f);
        FUZZ_CHECK(isStorableRecordLine(line));
        for (int item : {int(Item::TitleKana), int(Item::Author1Kana), int(Item::Author2Kana)})
            FUZZ_CHECK(fuzz::inKanaFieldForm(f[item]));
        const QString isbn13 = isbn13Of(f[Item::ISBN]);
        if (isbn13.isEmpty())
            continue;
        FUZZ_CHECK(f[Item::FrontCover] == base + QStringLiteral("/thumbnail/") + isbn13 + QStringLiteral(".jpg"));
        if (const auto picked = ndlRecordLine(answer, isbn13, base)) {
            TBase record;
            FUZZ_CHECK(ParseRecordLine(0, record, *picked));
            FUZZ_CHECK(isbn13Of(record.text(Item::ISBN).toString()) == isbn13);
        }
    }
    return 0;
}
