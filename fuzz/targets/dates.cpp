// Typed dates: any year, month and day texts, on either page; a complete
// date that comes out is one that exists.

#include "collection/dates.h"
#include "fuzz_support.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

using namespace quillery;

namespace {
QString takeText(FuzzedDataProvider& in)
{
    return QString::fromUtf8(in.ConsumeRandomLengthString(24));
}

bool allDigits(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool bulkPage = in.ConsumeBool();
    TYMD typed;
    typed.Y = takeText(in);
    typed.M = takeText(in);
    typed.D = takeText(in);
    const QString stored = takeText(in);

    fuzz::SilentMessages messages;
    const TYMD normal = NormalizeDate(typed, messages, bulkPage);
    if (allDigits(normal.Y) && allDigits(normal.M) && allDigits(normal.D))
        FUZZ_CHECK(IsValidDate(normal.Y, normal.M, normal.D));
    IsValidDate(typed.Y, typed.M, typed.D);
    DateForCompare(stored);
    return 0;
}
