#pragma once
// Every file the program writes is replaced whole and atomically: the bytes go
// to a temporary file in the same folder, which is then renamed over the
// target. A crash or a full disk leaves the old file as it was.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillery {

struct WriteResult {
    bool ok = false;
    QString error;  // the system's reason when !ok, for the user
    explicit operator bool() const { return ok; }
};

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes);
// The same for a file made of several pieces, written one after the other:
// a large file rewritten around one changed line need not be copied first.
WriteResult writeFileAtomically(const QString& path, const QList<QByteArrayView>& pieces);

// The whole file, or an empty array with *error set when it cannot be read.
// A missing file is not an error: *exists tells it apart from an empty one.
QByteArray readWholeFile(const QString& path, bool* exists = nullptr, QString* error = nullptr);

// Test seam: a failure injected below the atomic writer, as a full disk would
// cause. Empty means writes go through.
void setInjectedWriteFailure(const QString& reason);

}  // namespace quillery
