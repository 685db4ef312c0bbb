#pragma once
// The order of the bars of the statistics chart: the table's order, except
// that year and year/month items run in time order (earliest first), with
// values that are not a date (the empty group) after the dates in table
// order.

#include "stats/statistics_grouping.h"

#include <vector>

namespace quillery {

// Positions into `groups`.
std::vector<size_t> statisticsChartOrder(const std::vector<StatisticsGroup>& groups, int item);

}  // namespace quillery
