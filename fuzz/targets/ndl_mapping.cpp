// The NDL lookup's mapping of an SRU answer (records packed as XML or as a
// string), on any bytes: it never crashes, a malformed or cut answer gives
// no record, every record it makes is a storable collection line with its
// readings in the kana fields' half-width form, and the record the lookup
// picks for a book is about that book.

#include "collection/record_line.h"
#include "collection/item_grouping.h"
#include "fuzz_support.h"
#include "ndl_record.h"

#include <QXmlStreamReader>

using namespace quillery;
using namespace quillery::plugins;

namespace {

// A reading in the kana fields' form: no hiragana, and no katakana that
// has a half-width form.
bool inKanaFieldForm(QStringView reading)
{
    for (QChar c : reading) {
        const char16_t u = c.unicode();
        if (u >= 0x3041 && u <= 0x3096)
            return false;
        if (u >= 0x30A1 && u <= 0x30FC && halfWidthFold(QString(c)) != QString(c))
            return false;
    }
    return true;
}

}  // namespace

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
            FUZZ_CHECK(inKanaFieldForm(f[item]));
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
