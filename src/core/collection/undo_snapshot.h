#pragma once
// One level of undo for changes that touch many records: the collection file
// is copied to "Undo.dat" first, and the undo command copies it back.

#include "app/app_host.h"
#include "app/user_messages.h"

#include <QString>

namespace quillery {

class CollectionStore;

// Copies one file over another, atomically (the old target stays whole until
// the new copy is complete). False when the source is missing or the copy
// fails (*reason, when given, then says why); a source equal to the target
// warns and touches nothing.
bool CopyFileReplacing(const QString& source, const QString& target, UserMessages& messages,
                       QString* reason = nullptr);

// Whether the undo command is offered: only after a snapshot of this run,
// and only for the file the snapshot was copied from. The snapshot belongs
// to the store's binding it was taken under: once the store is pointed at
// another file (a data-folder switch, the bulk registration's exchange file
// and back) it is no longer offered, so one file's snapshot is never copied
// over another file, nor over a file reloaded from elsewhere since.
class UndoState {
public:
    bool offeredFor(const CollectionStore& store) const;
    void snapshotTaken(const CollectionStore& store);
    void disable() { m_enabled = false; }

private:
    bool m_enabled = false;
    QString m_source;
    quint64 m_binding = 0;
};

// Copies the current collection file to `snapshotPath`; enables undo when the
// copy succeeded. A failed snapshot leaves the state as it was.
bool TakeUndoSnapshot(const CollectionStore& store, const QString& snapshotPath, UndoState& state,
                      UserMessages& messages);

// The undo command: asks, restores the snapshot over the collection file and
// reloads it; then disables the command and refreshes the views. A snapshot
// not offered for the store as it is bound now is refused with a message.
void UndoLastChange(CollectionStore& store, const QString& snapshotPath, UndoState& state, UserMessages& messages,
                    AppHost& host);

}  // namespace quillery
