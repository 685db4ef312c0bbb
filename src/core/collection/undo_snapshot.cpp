#include "collection/undo_snapshot.h"

#include "collection/collection_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillery {

bool CopyFileReplacing(const QString& source, const QString& target, UserMessages& messages)
{
    if (!QFileInfo::exists(source))
        return false;
    if (source == target) {
        messages.warning(QStringLiteral("保存元ファイルと保存先ファイルが同じです"));
        return false;
    }
    // A link in the target's place is replaced, not written through.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool TakeUndoSnapshot(const CollectionStore& store, const QString& snapshotPath, UndoState& state,
                      UserMessages& messages)
{
    if (!CopyFileReplacing(store.collectionPath(), snapshotPath, messages))
        return false;
    state.setEnabled(true);
    return true;
}

void UndoLastChange(CollectionStore& store, const QString& snapshotPath, UndoState& state, UserMessages& messages,
                    AppHost& host)
{
    if (!QFileInfo::exists(snapshotPath)) {
        messages.error(QStringLiteral("元に戻すためのデータ「Undo.dat」ファイルが見つかりません。\r\n"
                                      "データを元に戻すことは出来ませんでした。"));
    } else if (messages.confirm(QStringLiteral("一括修正前の状態に戻します。よろしいですか。"))) {
        CopyFileReplacing(snapshotPath, store.collectionPath(), messages);
        store.LoadCollection();
    }
    state.setEnabled(false);
    host.clearFindList();
    host.mainRefresh();
}

}  // namespace quillery
