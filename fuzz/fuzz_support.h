#pragma once
// Helpers shared by the fuzz targets: a property check that stops the run
// with a readable reason, a message sink that says nothing, a scratch folder
// per process, and the two ways raw bytes become text.

#include "app/user_messages.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace quillery::fuzz {

[[noreturn]] inline void propertyFailed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? void() : ::quillery::fuzz::propertyFailed(#condition, __FILE__, __LINE__))

class SilentMessages : public UserMessages {
public:
    MessageAnswer show(MessageKind, const QString&, MessageButtons buttons) override
    {
        return affirmativeAnswer(buttons);
    }
};

// One scratch folder for the whole run: files written per input are
// overwritten by the next input instead of piling up. In memory where the
// machine has /dev/shm: the atomic writer syncs every file, which on a disk
// would slow the fuzzing down a hundredfold.
inline QString scratchFolder()
{
    static QTemporaryDir dir((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                    : QDir::tempPath())
                             + QStringLiteral("/quillery-fuzz-XXXXXX"));
    return dir.path();
}

inline QByteArrayView bytesOf(const uint8_t* data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Every UTF-16 code unit, lone surrogates included: what a QString can hold.
inline QString rawUtf16(const uint8_t* data, size_t size)
{
    return QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
}

}  // namespace quillery::fuzz
