#pragma once
// Integers as settings files hold them.

#include <QStringView>
#include <optional>

namespace quillery {

// Decimal, or hexadecimal after "$" or "0x"; an optional sign before either.
// Hexadecimal takes up to 32 bits and is read as their signed value
// ("$FFFFFFFF" is -1). Nothing for any other text.
std::optional<int> parseIniInteger(QStringView text);

}  // namespace quillery
