#pragma once
// Column mappings kept in files: a mapping file (what `--map FILE` reads and
// the window can write) is a JSON object from header text to target id
// ({"Title": "2", "Author": "authors", "Book Id": "skip"}); the data folder's
// "ImportMapping.json" keeps the user's mappings under their names.

#include "io/atomic_file.h"
#include "migration/column_mapping.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace quillery {

QByteArray encodeMappingFile(const NamedColumns& columns);
// False, with *error set to the reason, for a file that is not a mapping or
// names a target that does not exist.
bool decodeMappingFile(const QByteArray& bytes, NamedColumns* columns, QString* error);
bool readMappingFile(const QString& path, NamedColumns* columns, QString* error);

// The file of a data folder that keeps the named mappings.
QString savedMappingsPath(const QString& dataFolder);
// The named mappings; a missing file has none, a broken one sets *error.
QMap<QString, NamedColumns> readSavedMappings(const QString& path, QString* error = nullptr);
// Adds or replaces one mapping under `name` (trimmed, not empty).
WriteResult saveNamedMapping(const QString& path, const QString& name, const NamedColumns& columns);

}  // namespace quillery
