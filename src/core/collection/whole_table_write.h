#pragma once
// The one rule for writing the whole collection table somewhere (the import
// writing the collection file, the text backups): never from a table the
// last load left incomplete, since the records it could not read would be
// lost without a word.

#include "app/user_messages.h"
#include "collection/collection_store.h"

namespace quillery {

// True, after telling the user why, when the table must not be written
// whole; false when the write may go ahead.
bool refuseWholeTableWrite(const CollectionStore& store, UserMessages& messages);

}  // namespace quillery
