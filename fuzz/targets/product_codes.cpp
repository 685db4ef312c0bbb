// The three code checks on any text; a normalised book code (not an
// article number) passes the check again unchanged.

#include "entry/product_codes.h"
#include "fuzz_support.h"

using namespace quillery;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString code = QString::fromUtf8(fuzz::bytesOf(data, size));
    const QString isbn = ISBNCD(code);
    if (!isbn.isEmpty() && !isbn.startsWith(u'B'))
        FUZZ_CHECK(ISBNCD(isbn) == isbn);
    const QString jan = JANCD(code);
    FUZZ_CHECK(jan.isEmpty() || jan == code);
    ASINCD(code);

    const QString units = fuzz::rawUtf16(data, size);
    ISBNCD(units);
    JANCD(units);
    ASINCD(units);
    return 0;
}
