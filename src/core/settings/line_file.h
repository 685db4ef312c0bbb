#pragma once
// Line files: settings kept as plain lines (the data-folder list, the
// category definitions, the user-category numbers, the plug-in order). They
// are read with byte-order-mark detection and written whole as UTF-16 LE
// with byte-order mark and CR LF after every line. Each change reads the
// file (missing = empty), changes one line and writes the file back at once.

#include "io/atomic_file.h"

#include <QString>
#include <QStringList>

namespace quillery {

// The lines of the file; empty when it is missing. When it exists but cannot
// be read, *error gets the reason.
QStringList readLineFile(const QString& path, QString* error = nullptr);

// Writes the lines whole and atomically.
WriteResult writeLineFile(const QString& path, const QStringList& lines);

WriteResult AppendLine(const QString& path, const QString& line);
// position is 0-based; a position with no line is refused and the file kept.
WriteResult ReplaceLine(const QString& path, const QString& line, qsizetype position);
WriteResult DeleteLine(const QString& path, qsizetype position);

}  // namespace quillery
