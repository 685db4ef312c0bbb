#pragma once
// The record file writer: a table of volumes as a record file, one collection
// line per record, in one of three encodings. It rebuilds a lost collection
// file, writes exports, sorted collections, the exchange file and backups.

#include "collection/record.h"
#include "io/atomic_file.h"

#include <QString>
#include <vector>

namespace quillery {

// "UNICODE" (UTF-16 LE with mark), "UTF8" (UTF-8 with mark) or "SHIFTJIS"
// (CP932, no mark). An empty table writes nothing and leaves an existing file
// untouched; otherwise the file is replaced whole, written line by line as it
// is made, never held whole.
WriteResult SaveRecordsAs(const RecordTable& table, const QString& path, const QString& encoding);

// The volumes a list shows, in its order: `records` are record numbers into
// `table`; numbers outside it (a list older than the table) are skipped.
RecordTable recordsInOrder(const RecordTable& table, const std::vector<int>& records);

}  // namespace quillery
