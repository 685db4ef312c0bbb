/*
 * Computes the LZH CRC-16 a byte at a time through a 256-entry table that is built at compile time
 * from the reflected polynomial.
 */
#include "exchange/lzh/crc16.h"

#include <array>

namespace quillery {
namespace {

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xA001 : value >> 1;
        table[i] = static_cast<quint16>(value);
    }
    return table;
}

constexpr std::array<quint16, 256> kTable = makeTable();

}  // namespace

quint16 crc16(QByteArrayView bytes, quint16 crc)
{
    for (const char c : bytes)
        crc = static_cast<quint16>((crc >> 8) ^ kTable[(crc ^ static_cast<quint8>(c)) & 0xFF]);
    return crc;
}

}  // namespace quillery
