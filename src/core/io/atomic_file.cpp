#include "io/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillery {
namespace {
QString& injectedFailure()
{
    static QString reason;
    return reason;
}
}  // namespace

void setInjectedWriteFailure(const QString& reason) { injectedFailure() = reason; }

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    if (!injectedFailure().isEmpty())
        return {false, injectedFailure()};
    QSaveFile file(path);
    // Never fall back to writing in place: that is exactly the half-written
    // file this writer exists to prevent.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    // A full disk may only show at the flush of the buffered bytes, and
    // commit() would then rename the short file over the old one.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

QByteArray readWholeFile(const QString& path, bool* exists, QString* error)
{
    QFile file(path);
    const bool present = file.exists();
    if (exists)
        *exists = present;
    if (!present)
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return file.readAll();
}

}  // namespace quillery
