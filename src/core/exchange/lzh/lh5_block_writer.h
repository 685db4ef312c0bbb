#pragma once
// Writes one -lh5- block: its symbol count, the three code tables in their
// own encodings, then the symbols.

#include "exchange/lzh/bit_writer.h"

#include <QtGlobal>
#include <vector>

namespace quillery {

// One symbol of the LZSS stream: a literal byte, or a match whose code
// (256 + length - 3) is followed by its distance.
struct Lh5Token {
    quint16 code;
    quint16 distance;  // 1..8191 for matches, unused for literals
};

constexpr int kLh5MaxMatch = 256;
constexpr int kLh5MinMatch = 3;
constexpr int kLh5CodeCount = 256 + kLh5MaxMatch - kLh5MinMatch + 1;  // 510

// Returns how many bits the symbols took after the tables.
qint64 writeLh5Block(BitWriter& out, const std::vector<Lh5Token>& tokens);

}  // namespace quillery
