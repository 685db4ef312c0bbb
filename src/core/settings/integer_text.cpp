/*
 * Turns settings text into an int. An optional sign is split off first, then a "$" or "0x" prefix
 * (the letter in any case) chooses hexadecimal, and anything else is read as decimal. Hexadecimal
 * digits are taken as an unsigned 32-bit pattern, and the sign is applied afterwards. Decimal is
 * parsed as a 64-bit value and range-checked only once the sign is on.
 */
#include "settings/integer_text.h"

// QStringView's number parsers are defined with QString.
#include <QString>
#include <algorithm>
#include <climits>

namespace quillery {
namespace {

bool isAsciiHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Up to eight hexadecimal digits, taken as a 32-bit pattern.
std::optional<int> parseHex(QStringView digits)
{
    // The cap of eight digits keeps the pattern within 32 bits. The explicit digit check refuses
    // anything but ASCII hexadecimal digits, such as spaces, a second sign or an empty remainder
    // like "$".
    if (digits.isEmpty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), isAsciiHexDigit))
        return std::nullopt;
    return int(digits.toUInt(nullptr, 16));
}

std::optional<int> parseDecimal(QStringView digits, bool negative)
{
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    // Digits that do not fit 64 bits make ok false, so they fail here before the int range check.
    const qlonglong value = digits.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -value : value;
    // The check comes after negation, so "-2147483648" is accepted while "2147483648" is refused.
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return std::nullopt;
    return int(signedValue);
}

}  // namespace

std::optional<int> parseIniInteger(QStringView text)
{
    QStringView rest = text;
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest = rest.sliced(1);
    }
    std::optional<int> magnitude;
    if (rest.startsWith(u'$'))
        magnitude = parseHex(rest.sliced(1));
    else if (rest.startsWith(u"0x", Qt::CaseInsensitive))
        magnitude = parseHex(rest.sliced(2));
    else
        return parseDecimal(rest, negative);
    if (!magnitude)
        return std::nullopt;
    // Negation is done in unsigned arithmetic. For example, "-$1" gives 0u - 1 = 0xFFFFFFFF, which
    // reads as -1.
    return negative ? int(0u - uint(*magnitude)) : *magnitude;
}

}  // namespace quillery
