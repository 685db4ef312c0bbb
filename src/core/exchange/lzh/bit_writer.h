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
    qint64 bitCount() const { return qint64(m_bytes.size()) * 8 + m_pendingCount; }
    QByteArray takeBytes();

    // A point in the stream to come back to, dropping what was put since.
    struct Mark {
        qsizetype byteCount = 0;
        quint32 pending = 0;
        int pendingCount = 0;
    };
    Mark mark() const { return {m_bytes.size(), m_pending, m_pendingCount}; }
    void rollBack(const Mark& mark);

private:
    QByteArray m_bytes;
    quint32 m_pending = 0;
    int m_pendingCount = 0;
};

}  // namespace quillery
