#pragma once
// Every file the program writes is replaced whole and atomically: the bytes go
// to a temporary file in the same folder, which is synced to disk and then
// renamed over the target; the folder is synced after the rename, so that a
// change reported as saved survives a power loss. A crash or a full disk
// leaves the old file as it was.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillery {

struct WriteResult {
    bool ok = false;
    QString error;  // why it failed, in Japanese, for the user (fileErrorReason)
    explicit operator bool() const { return ok; }
};

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes);
// The same for a file made of several pieces, written one after the other:
// a large file rewritten around one changed line need not be copied first.
WriteResult writeFileAtomically(const QString& path, const QList<QByteArrayView>& pieces);

// The same, for a file made as it is written: the bytes go to the temporary
// file as they come, so a large file is never held whole. Nothing replaces
// the target until commit(); a writer destroyed without a commit, or after a
// failed write, leaves the target as it was and removes its temporary file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything failed; commit() then tells why.
    bool write(QByteArrayView bytes);
    WriteResult commit();
    // Ok until something failed, then why.
    const WriteResult& status() const { return m_result; }

private:
    void abandon(int systemError);

    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    WriteResult m_result;
};

// The whole file, or an empty array with *error set (a reason for the user)
// when it cannot be read.
// A missing file is not an error: *exists tells it apart from an empty one.
QByteArray readWholeFile(const QString& path, bool* exists = nullptr, QString* error = nullptr);

// Makes the renames and removals done in `folder` durable. Whatever moves
// files itself (the restore of an archive, the copy of the undo snapshot)
// calls this after its last rename.
void syncFolder(const QString& folder);

// Test seam: a failure injected below the atomic writer, as a full disk would
// cause. Empty means writes go through.
void setInjectedWriteFailure(const QString& reason);

}  // namespace quillery
