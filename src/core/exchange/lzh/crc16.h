#pragma once
// The CRC-16 that LZH archives use for file data and level-2 headers
// (polynomial 0x8005 in reflected form 0xA001, initial value 0).

#include <QByteArrayView>
#include <QtGlobal>

namespace quillery {

// Continues `crc` over `bytes`; start with 0.
quint16 crc16(QByteArrayView bytes, quint16 crc = 0);

}  // namespace quillery
