#pragma once
// The peer a user might pick instead of the collection file: the same
// volumes in an SQLite table, one row per volume and one column per item,
// loaded into the same in-memory records.

#include "collection/record.h"

#include <QString>

namespace quillery::bench {

// Writes `table` into a new database at `path` (replacing any file there).
// False with *error set on failure.
bool writeSqlitePeer(const RecordTable& table, const QString& path, QString* error);

// Reads every row of the database at `path` into `table` (replacing its
// records), record number = row position.
bool loadSqlitePeer(const QString& path, RecordTable& table, QString* error);

}  // namespace quillery::bench
