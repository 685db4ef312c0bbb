#pragma once
// Synthetic collections for measuring the program: volumes grouped into
// titles and series the way a collector's shelves are, written exactly as
// the program writes its own data folder. The same seed gives the same bytes.

#include "io/atomic_file.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillery::bench {

constexpr quint64 kDefaultSeed = 20240607;

// One collection line per volume, as the entry form stores them.
QList<QString> syntheticCollectionLines(int volumes, quint64 seed);

// The category definitions of the data folder; the first one groups by
// three levels (publisher, label, series).
QStringList syntheticCategoryLines();

// Writes "BaseData.dat" and "Kategorie.dat" into `folder`, creating it.
WriteResult writeSyntheticDataFolder(const QString& folder, int volumes, quint64 seed);

}  // namespace quillery::bench
