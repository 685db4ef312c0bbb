#pragma once
// Readings of authors' names that the dictionaries guess wrong: the name
// as the author writes it, and how it is read. Only whole names are listed,
// so that a surname read otherwise by another family is left to the
// dictionary (東野 is ﾄｳﾉ as often as ﾋｶﾞｼﾉ).

#include <span>

namespace quillery {

struct KnownNameReading {
    const char16_t* written;
    const char16_t* reading;  // katakana
};

std::span<const KnownNameReading> knownNameReadings();

}  // namespace quillery
