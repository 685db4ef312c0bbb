#include "stats/statistics_chart_order.h"

#include "stats/statistics_items.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace quillery {
namespace {

// A year "2004" or a year and month "2004/7" as one number; nothing for
// any other text. Dates may carry "**" for an unknown part: those are not
// points in time.
std::optional<qint64> timeOf(const QString& value)
{
    const qsizetype slash = value.indexOf(u'/');
    bool ok = false;
    const qint64 year = QStringView(value).first(slash < 0 ? value.size() : slash).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (slash < 0)
        return year * 100;
    const qint64 month = QStringView(value).sliced(slash + 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return year * 100 + month;
}

}  // namespace

std::vector<size_t> statisticsChartOrder(const std::vector<StatisticsGroup>& groups, int item)
{
    std::vector<size_t> order(groups.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (!isYearStatisticsItem(item) && !isYearMonthStatisticsItem(item))
        return order;
    std::vector<std::optional<qint64>> times;
    times.reserve(groups.size());
    for (const StatisticsGroup& g : groups)
        times.push_back(timeOf(g.value));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (times[a].has_value() != times[b].has_value())
            return times[a].has_value();
        return times[a].has_value() && *times[a] < *times[b];
    });
    return order;
}

}  // namespace quillery
