/*
 * Packs the first three command-line arguments into the fixed-size UTF-16 LE block that a second
 * start hands over, and reads the switch and its value back out. putField writes each text after
 * cutToField trims it to leave one unit for the NUL. The block starts filled with zeros, which
 * supply that NUL and all padding. takeField reads units until a NUL or the end of the field.
 */
#include "app/forwarded_command_line.h"

#include <QtEndian>

namespace quillery {
namespace {

// Byte offsets: the program field takes bytes 0 to 509, the switch field starts at 510 and the
// value field at 610, ending at 710.
constexpr int kSwitchOffset = kForwardedProgramUnits * 2;
constexpr int kValueOffset = kSwitchOffset + kForwardedSwitchUnits * 2;

QStringView cutToField(QStringView text, int fieldUnits)
{
    // One unit of each field is kept for the NUL, so at most 254 or 49 units of text are written.
    const qsizetype room = fieldUnits - 1;
    if (text.size() <= room)
        return text;
    qsizetype cut = room;
    // With 49 units of room, if unit 48 is a high surrogate the cut moves back to 48, so the low
    // half is not kept without it.
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

void putField(QByteArray& block, int byteOffset, int fieldUnits, const QString& text)
{
    const QStringView fitted = cutToField(text, fieldUnits);
    for (qsizetype i = 0; i < fitted.size(); ++i)
        qToLittleEndian<quint16>(fitted[i].unicode(), block.data() + byteOffset + 2 * i);
}

QString takeField(QByteArrayView block, int byteOffset, int fieldUnits)
{
    QString text;
    // A field filled to all its units has no NUL, and the loop stops at the field's end.
    for (int i = 0; i < fieldUnits; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(block.data() + byteOffset + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

}  // namespace

QByteArray encodeForwardedCommandLine(const QStringList& arguments)
{
    QByteArray block(kForwardedBlockBytes, '\0');
    putField(block, 0, kForwardedProgramUnits, arguments.value(0));
    putField(block, kSwitchOffset, kForwardedSwitchUnits, arguments.value(1));
    putField(block, kValueOffset, kForwardedSwitchUnits, arguments.value(2));
    return block;
}

ForwardedSwitch decodeForwardedCommandLine(QByteArrayView block)
{
    // A block of any other size gives an empty name and value, which interpretStartSwitch treats
    // as no switch.
    if (block.size() != kForwardedBlockBytes)
        return {};
    // The program path field is never read back; only the switch and its value are returned.
    return {takeField(block, kSwitchOffset, kForwardedSwitchUnits),
            takeField(block, kValueOffset, kForwardedSwitchUnits)};
}

}  // namespace quillery
