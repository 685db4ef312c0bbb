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
    return writeFileAtomically(path, QList<QByteArrayView>{bytes});
}

WriteResult writeFileAtomically(const QString& path, const QList<QByteArrayView>& pieces)
{
    if (!injectedFailure().isEmpty())
        return {false, injectedFailure()};
    QSaveFile file(path);
    // Never fall back to writing in place: that is exactly the half-written
    // file this writer exists to prevent.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    for (QByteArrayView piece : pieces) {
        // Small writes are buffered: a full disk may only show when the buffer
        // is flushed, and commit() would then still rename a short file.
        if (file.write(piece.data(), piece.size()) != piece.size()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, reason};
        }
    }
    if (!file.flush()) {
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
