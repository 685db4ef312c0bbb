#pragma once
// Bits written most significant first, as the -lh5- stream packs them.

#include <QByteArray>
#include <QtGlobal>

namespace quillery {

class BitWriter {
public:
    // The low `count` bits of `bits` (count <= 24).
    void put(quint32 bits, int count);
    // Pads the last byte with zero bits.
    void flush();
    qsizetype byteCount() const { return m_bytes.size(); }
    QByteArray takeBytes();

private:
    QByteArray m_bytes;
    quint32 m_pending = 0;
    int m_pendingCount = 0;
};

}  // namespace quillery
