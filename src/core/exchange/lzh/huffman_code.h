#pragma once
// Canonical Huffman codes with a length limit, as the -lh5- block tables
// describe them: only the code lengths are stored, and codes follow from
// them (shorter codes first, equal lengths in symbol order).

#include <QtGlobal>
#include <vector>

namespace quillery {

// A length per symbol (0 for symbols with frequency 0), none above
// `maxLength`. With fewer than two used symbols there is no code to build:
// the result is all zero and the caller stores the single symbol instead.
std::vector<quint8> huffmanCodeLengths(const std::vector<quint32>& frequencies, int maxLength);

// The canonical code of each symbol for the given lengths.
std::vector<quint16> canonicalCodes(const std::vector<quint8>& lengths);

}  // namespace quillery
