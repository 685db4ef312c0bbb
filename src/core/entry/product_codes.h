#pragma once
// Product codes as the program stores and looks them up: ten-digit ISBNs,
// thirteen-digit ISBNs and JAN (EAN-13) bar codes, and shop article numbers
// beginning with "B". Each check returns the normalised code, or an empty
// text when the code is not valid. Only ASCII digits count as digits.

#include <QString>
#include <QStringView>

namespace quillery {

// The code typed into the entry form or handed back by a plug-in.
// Hyphens and blanks are dropped; a Japanese ISBN-10 (group "4") becomes its
// ISBN-13; a 26-character reading of a book's two bar codes is cut to the
// first; "B" article numbers come back with blanks removed and unchecked.
QString ISBNCD(QStringView code);

// The code exactly as passed when its first thirteen characters form a valid
// EAN-13; anything after them is neither examined nor removed.
QString JANCD(QStringView code);

// The ten-character ISBN form of a book code: an ISBN-13 starting "978" or
// "979" is turned into ten characters with a recomputed check character; a
// ten-character code must pass the ISBN-10 check. Hyphens are dropped.
QString ASINCD(QStringView code);

// The form in which two codes of one book are one code: an ISBN-10 that
// passes its check (of any group, "x" or "X" last) becomes its ISBN-13 with
// "978"; any other text comes back as it is. Hyphens are not removed.
QString isbn13WhenIsbn10(QStringView code);

}  // namespace quillery
