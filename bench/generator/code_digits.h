#pragma once
// Product codes with correct check characters, so that generated volumes
// pass the same checks the entry form applies to typed codes.

#include <QString>

namespace quillery::bench {

// `first12` holds twelve ASCII digits; the result is the EAN-13 (ISBN-13 or
// JAN) with its check digit appended.
QString withEan13Check(const QString& first12);

// `first9` holds nine ASCII digits; the result is the ISBN-10 with its check
// character ("0".."9" or "X") appended.
QString withIsbn10Check(const QString& first9);

}  // namespace quillery::bench
