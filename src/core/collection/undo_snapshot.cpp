/*
 * Supports a one-level undo by copying files over one another. TakeUndoSnapshot copies the
 * collection file to the snapshot path through CopyFileReplacing, then records in UndoState the
 * file it came from and the store binding in force. UndoLastChange checks that record against the
 * store's current path and binding before it copies the snapshot back and reloads the store. Every
 * undo attempt disables the state afterwards, whether it restored, was refused or was declined.
 */
#include "collection/undo_snapshot.h"

#include "collection/collection_store.h"
#include "io/atomic_file.h"
#include "io/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace quillery {

bool CopyFileReplacing(const QString& source, const QString& target, UserMessages& messages, QString* reason)
{
    // A missing source gives false with no message and leaves *reason untouched.
    if (!QFileInfo::exists(source))
        return false;
    // This compares the path strings exactly, so only identical spellings of a path are caught
    // here.
    if (source == target) {
        messages.warning(QStringLiteral("保存元ファイルと保存先ファイルが同じです"));
        return false;
    }
    // Sets *reason only when the caller asked for it. It always yields false, so each error path
    // can return it directly.
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    // A link in the target's place is replaced, not written through.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return fail(fileErrorReason(EACCES));
    // An empty readError counts as success, so an existing empty source is copied as an empty
    // file.
    QString readError;
    const QByteArray bytes = readWholeFile(source, nullptr, &readError);
    if (!readError.isEmpty())
        return fail(source + QStringLiteral(": ") + readError);
    // The atomic writer keeps the old target whole until the copy is on disk.
    const WriteResult written = writeFileAtomically(target, bytes);
    if (!written)
        return fail(written.error);
    return true;
}

// All three must hold. A snapshot was taken, the binding number is unchanged, and the path is the
// same. A reload under a new binding fails even when the path is equal.
bool UndoState::offeredFor(const CollectionStore& store) const
{
    return m_enabled && m_binding == store.binding() && m_source == store.collectionPath();
}

void UndoState::snapshotTaken(const CollectionStore& store)
{
    m_enabled = true;
    m_source = store.collectionPath();
    m_binding = store.binding();
}

// The state changes only after the copy succeeds, so a failed snapshot keeps whatever was offered
// before.
bool TakeUndoSnapshot(const CollectionStore& store, const QString& snapshotPath, UndoState& state,
                      UserMessages& messages)
{
    if (!CopyFileReplacing(store.collectionPath(), snapshotPath, messages))
        return false;
    state.snapshotTaken(store);
    return true;
}

void UndoLastChange(CollectionStore& store, const QString& snapshotPath, UndoState& state, UserMessages& messages,
                    AppHost& host)
{
    if (!state.offeredFor(store)) {
        messages.error(QStringLiteral("元に戻すためのデータ「Undo.dat」は、今のデータファイルから作られたものではありません。\r\n"
                                      "データを元に戻すことは出来ませんでした。\r\n")
                       + store.collectionPath());
    } else if (!QFileInfo::exists(snapshotPath)) {
        messages.error(QStringLiteral("元に戻すためのデータ「Undo.dat」ファイルが見つかりません。\r\n"
                                      "データを元に戻すことは出来ませんでした。"));
    } else if (messages.confirm(QStringLiteral("一括修正前の状態に戻します。よろしいですか。"))) {
        // The store is reloaded after the copy so the table in memory matches the file on disk.
        CopyFileReplacing(snapshotPath, store.collectionPath(), messages);
        store.LoadCollection();
    }
    // Runs on every branch, including a refused or declined undo. The find list and the views are
    // also reset on every branch.
    state.disable();
    host.clearFindList();
    host.mainRefresh();
}

}  // namespace quillery
