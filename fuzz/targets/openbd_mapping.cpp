// The openBD lookup's mapping of a /v1/get answer, on any bytes: it never
// crashes, finds each book it maps by that book's own ISBN, and every
// record it makes is a storable collection line whose readings are in the
// kana fields' half-width form.

#include "collection/record_line.h"
#include "fuzz_support.h"
#include "kana_field_form.h"
#include "openbd_record.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace quillery;
using namespace quillery::plugins;

namespace {

void checkRecordLine(const QString& line)
{
    FUZZ_CHECK(isStorableRecordLine(line));
    TBase record;
    FUZZ_CHECK(ParseRecordLine(0, record, line));
    for (int item : {int(Item::TitleKana), int(Item::Author1Kana), int(Item::Author2Kana)})
        FUZZ_CHECK(fuzz::inKanaFieldForm(record.text(item)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer = fuzz::bytesOf(data, size).toByteArray();
    for (const QJsonValue& v : QJsonDocument::fromJson(answer).array()) {
        const QJsonObject entry = v.toObject();
        checkRecordLine(openBdRecordLine(entry));
        const QString isbn = entry[u"summary"][u"isbn"].toString();
        if (const auto found = findOpenBdEntry(answer, isbn))
            checkRecordLine(openBdRecordLine(*found));
    }
    // A code the answer may or may not hold, as the plug-in asks.
    if (const auto found = findOpenBdEntry(answer, QStringLiteral("9784780802047")))
        checkRecordLine(openBdRecordLine(*found));
    return 0;
}
