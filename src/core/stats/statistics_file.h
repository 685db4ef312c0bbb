#pragma once
// Saving the statistics table: the file text of statisticsFileText() in
// CP932, the code page the saved tables are read in, written atomically.

#include "collection/item_names.h"
#include "io/atomic_file.h"
#include "stats/statistics_table.h"

namespace quillery {

WriteResult saveStatisticsFile(const QString& path, const std::vector<StatisticsGroup>& groups,
                               const StatisticsColumnsShown& shown, const ItemNames& names);

}  // namespace quillery
