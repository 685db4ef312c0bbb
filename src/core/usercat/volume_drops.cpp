/*
 * Applies drops of volumes by rewriting one item at a time with SetRecordsField over the given
 * record indices. Filing under a node writes each pair of the node path in order; grouping copies
 * each identity item from the target record; returning to the root blanks item 41 of every record
 * whose value is one of the given numbers. In the first two, a failing step stops the loop and
 * shows the move-failed message, and the steps written before it stay.
 */
#include "usercat/volume_drops.h"

#include "collection/item_numbers.h"
#include "usercat/set_records_field.h"

#include <QSet>

namespace quillery {

bool fileVolumesUnderNode(CollectionStore& store, const NodePath& path, const QList<int>& volumes,
                          UserMessages& messages)
{
    for (const auto& [caption, item] : path) {
        if (!SetRecordsField(store, columnOfItem(item), caption, volumes)) {
            messages.error(moveFailedMessage());
            return false;
        }
    }
    return true;
}

bool groupVolumesWithTitle(CollectionStore& store, int target, const QList<int>& volumes,
                           const TitleIdentity& identity, UserMessages& messages)
{
    // An out-of-range target does nothing and shows no message.
    if (target < 0 || size_t(target) >= store.table().size())
        return false;
    for (int item : identity.items()) {
        // Read again for each item: the rewrite before may have reloaded the
        // table.
        if (size_t(target) >= store.table().size()
            || !SetRecordsField(store, columnOfItem(item), store.table()[size_t(target)].text(item).toString(),
                                volumes)) {
            messages.error(moveFailedMessage());
            return false;
        }
    }
    return true;
}

QString groupingQuestion(const QString& title)
{
    return QStringLiteral("「") + title + QStringLiteral("」とグループ化します。よろしいですか？\r\n")
           + QStringLiteral("バックアップを取得することをお勧めします。");
}

bool returnVolumesToRoot(CollectionStore& store, const QStringList& numbers)
{
    const QSet<QString> folders(numbers.begin(), numbers.end());
    QList<int> filed;
    const RecordTable& table = store.table();
    for (size_t r = 0; r < table.size(); ++r)
        if (folders.contains(table[r].text(Item::UKNO).toString()))
            filed.append(int(r));
    // With no filed volume there is nothing to write, which counts as success without calling
    // SetRecordsField.
    return filed.isEmpty() || SetRecordsField(store, columnOfItem(Item::UKNO), QString(), filed);
}

}  // namespace quillery
