/*
 * Saves the statistics table as the text statisticsFileText builds, encoded as CP932 and written
 * atomically to the path.
 */
#include "stats/statistics_file.h"

#include "io/text_codec.h"

namespace quillery {

WriteResult saveStatisticsFile(const QString& path, const std::vector<StatisticsGroup>& groups,
                               const StatisticsColumnsShown& shown, const ItemNames& names)
{
    return writeFileAtomically(path, encodeCp932(statisticsFileText(groups, shown, names)));
}

}  // namespace quillery
