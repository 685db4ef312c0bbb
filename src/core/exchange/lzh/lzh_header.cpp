#include "exchange/lzh/lzh_header.h"

#include "exchange/lzh/crc16.h"

#include <QList>
#include <QtEndian>

namespace quillery {
namespace {

// Names are written in CP932, which the Windows LHA tools the collections
// came from expect. The OS id 'M' (MS-DOS) and the code-page header 0x46
// holding 932 tell readers so: libarchive (bsdtar, and this program's own
// reader) converts the names to Unicode only when the code page is given,
// and with the id 'U' it would take the bytes in the reader's locale
// instead. Debian's lhasa converts no names at all: it extracts the CP932
// bytes as they are, whatever the id, so no choice of header makes it
// produce UTF-8 names.
constexpr char kOsId = 'M';
constexpr char kLevel = 2;
// Byte 19 has no meaning at level 2; writers put 0x20 there.
constexpr char kLevel2Reserved = 0x20;

constexpr quint8 kExtCommon = 0x00;
constexpr quint8 kExtFileName = 0x01;
constexpr quint8 kExtFolder = 0x02;
constexpr quint8 kExtAttribute = 0x40;
constexpr quint8 kExtCodePage = 0x46;
constexpr quint32 kCodePageCp932 = 932;

void appendLe16(QByteArray& bytes, quint16 value)
{
    char buf[2];
    qToLittleEndian(value, buf);
    bytes.append(buf, 2);
}

void appendLe32(QByteArray& bytes, quint32 value)
{
    char buf[4];
    qToLittleEndian(value, buf);
    bytes.append(buf, 4);
}

// One extended header without its trailing "size of the next" field; that
// field is written by the one before it.
QByteArray extendedHeader(quint8 type, QByteArrayView data)
{
    QByteArray ext;
    ext.append(char(type));
    ext.append(data);
    return ext;
}

}  // namespace

QByteArray encodeLevel2Header(const LzhHeaderFields& fields)
{
    QByteArray attribute;
    appendLe16(attribute, fields.attribute);
    QList<QByteArray> extended{extendedHeader(kExtCommon, QByteArray(2, '\0')),
                               extendedHeader(kExtFileName, fields.fileName)};
    if (!fields.folder.isEmpty())
        extended.append(extendedHeader(kExtFolder, fields.folder));
    extended.append(extendedHeader(kExtAttribute, attribute));
    QByteArray codePage;
    appendLe32(codePage, kCodePageCp932);
    extended.append(extendedHeader(kExtCodePage, codePage));

    QByteArray header;
    appendLe16(header, 0);  // total size, filled in below
    header.append(fields.method.left(5));
    appendLe32(header, fields.packedSize);
    appendLe32(header, fields.originalSize);
    appendLe32(header, fields.unixTime);
    header.append(kLevel2Reserved);
    header.append(kLevel);
    appendLe16(header, fields.dataCrc);
    header.append(kOsId);
    const qsizetype commonOffset = header.size() + 2 + 1;  // where the header CRC goes
    for (const QByteArray& ext : extended) {
        appendLe16(header, quint16(ext.size() + 2));
        header.append(ext);
    }
    appendLe16(header, 0);
    // A size whose low byte is 0 would read as the end-of-archive mark.
    if ((header.size() & 0xFF) == 0)
        header.append('\0');

    qToLittleEndian(quint16(header.size()), header.data());
    qToLittleEndian(crc16(header), header.data() + commonOffset);
    return header;
}

}  // namespace quillery
