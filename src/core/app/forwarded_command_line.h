#pragma once
// The command line a second start hands to the running instance: a block of
// 710 bytes of UTF-16 LE in three fixed fields (the program path, the switch
// and the switch's value), each text followed by a NUL when shorter than its
// field.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace quillery {

constexpr int kForwardedBlockBytes = 710;
constexpr int kForwardedProgramUnits = 255;
constexpr int kForwardedSwitchUnits = 50;

// Arguments 0 to 2 in their fields; a longer argument is cut so that its NUL
// still fits (254, 49 and 49 units), never between the halves of a surrogate
// pair.
QByteArray encodeForwardedCommandLine(const QStringList& arguments);

struct ForwardedSwitch {
    QString name;   // argument 1
    QString value;  // argument 2
};

// Arguments 1 and 2, each up to its first NUL or its full 50 units. A block of
// another size yields nothing.
ForwardedSwitch decodeForwardedCommandLine(QByteArrayView block);

}  // namespace quillery
