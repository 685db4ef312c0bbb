#pragma once
// One field of many volumes set to one text, in the collection file and in
// memory, through the store's guarded rewrite: a file that lost its lines is
// rebuilt from memory first, a file changed by another writer abandons the
// change and reloads everything.

#include "collection/collection_store.h"

#include <QList>
#include <QString>

namespace quillery {

// Sets column `column` of the collection line (item column + 1) of every
// listed volume to `text`, stored as given. False when the change was
// abandoned; nothing changed then.
bool SetRecordsField(CollectionStore& store, int column, const QString& text, const QList<int>& records);

}  // namespace quillery
