#include "collection/text_collation.h"

#include <QString>
#include <memory>
#include <unicode/ucol.h>

namespace quillery {
namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CollatorClose>;

// The Japanese tailoring counts width as an identical-level difference and
// kana type as a quaternary one, so only the identical strength keeps both
// apart; case is out of the comparison because the texts are case-folded
// first.
CollatorHandle openJapaneseCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle collator(ucol_open("ja", &status));
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator.reset(ucol_open("", &status));  // the root order, should the data lack Japanese
    }
    if (!collator)
        qFatal("No collator available (%s)", u_errorName(status));
    ucol_setStrength(collator.get(), UCOL_IDENTICAL);
    return collator;
}

// One collator per thread: the totals worker sorts while the main thread may.
const UCollator* collator()
{
    thread_local const CollatorHandle handle = openJapaneseCollator();
    return handle.get();
}

const UChar* units(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

}  // namespace

QByteArray collationKey(QStringView text)
{
    const QString folded = text.toString().toCaseFolded();
    const UCollator* c = collator();
    QByteArray key(folded.size() * 4 + 16, Qt::Uninitialized);
    int32_t length = ucol_getSortKey(c, units(folded), int32_t(folded.size()),
                                     reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (length > key.size()) {
        key.resize(length);
        length = ucol_getSortKey(c, units(folded), int32_t(folded.size()), reinterpret_cast<uint8_t*>(key.data()),
                                 int32_t(key.size()));
    }
    key.resize(length > 0 ? length - 1 : 0);  // without the closing NUL
    return key;
}

int compareCollated(QStringView a, QStringView b)
{
    const QString foldedA = a.toString().toCaseFolded();
    const QString foldedB = b.toString().toCaseFolded();
    return int(ucol_strcoll(collator(), units(foldedA), int32_t(foldedA.size()), units(foldedB),
                            int32_t(foldedB.size())));
}

}  // namespace quillery
