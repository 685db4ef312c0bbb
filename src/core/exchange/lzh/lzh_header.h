#pragma once
// Level-2 LZH entry headers: a fixed part followed by extended headers for
// the header CRC, the file name, the folder and the attribute.

#include <QByteArray>
#include <QtGlobal>

namespace quillery {

struct LzhHeaderFields {
    QByteArray method;       // "-lh0-", "-lh5-" or "-lhd-" (a folder)
    quint32 packedSize = 0;
    quint32 originalSize = 0;
    quint32 unixTime = 0;
    quint16 dataCrc = 0;
    QByteArray folder;       // folder names each followed by 0xFF; empty at the top
    QByteArray fileName;     // empty for a folder entry
    quint16 attribute = 0;   // MS-DOS attribute bits
};

constexpr quint16 kLzhAttributeDirectory = 0x10;
constexpr quint16 kLzhAttributeArchive = 0x20;

QByteArray encodeLevel2Header(const LzhHeaderFields& fields);

}  // namespace quillery
