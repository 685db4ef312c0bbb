#pragma once
// The user's own pick list of the details note: the file "comDetaisNote"
// (no extension) in the data folder, one entry per line.

#include "io/atomic_file.h"

#include <QString>
#include <QStringList>

namespace quillery {

QString selfMadeListPath(const QString& dataFolder);

// The entries; empty when the file is missing. A file that cannot be read
// also gives no entries, with *error set.
QStringList readSelfMadeList(const QString& dataFolder, QString* error = nullptr);

// Writes the entries (UTF-16 LE with byte-order mark); empty lines are left
// out, as a pick list has no empty entry.
WriteResult writeSelfMadeList(const QString& dataFolder, const QStringList& entries);

}  // namespace quillery
