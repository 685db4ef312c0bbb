/*
 * Packs bits most significant first into a byte array: put() moves each completed byte out of a
 * small pending word, flush() pads the last byte with zeros, and rollBack() returns to a Mark.
 */
#include "exchange/lzh/bit_writer.h"

namespace quillery {

void BitWriter::put(quint32 bits, int count)
{
    m_pending = (m_pending << count) | (bits & ((1u << count) - 1));
    m_pendingCount += count;
    while (m_pendingCount >= 8) {
        m_pendingCount -= 8;
        m_bytes.append(static_cast<char>((m_pending >> m_pendingCount) & 0xFF));
    }
    // Only the under-8 leftover bits stay pending, so with count <= 24 the next shift stays within
    // 32 bits.
    m_pending &= (1u << m_pendingCount) - 1;
}

void BitWriter::flush()
{
    if (m_pendingCount > 0)
        put(0, 8 - m_pendingCount);
}

void BitWriter::rollBack(const Mark& mark)
{
    m_bytes.truncate(mark.byteCount);
    m_pending = mark.pending;
    m_pendingCount = mark.pendingCount;
}

QByteArray BitWriter::takeBytes()
{
    flush();
    return std::exchange(m_bytes, {});
}

}  // namespace quillery
