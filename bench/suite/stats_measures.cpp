// What the statistics window does on every choice of an item: group all
// volumes by it, with the sums of pages and prices.

#include "measures.h"

#include "collection/collection_store.h"
#include "stats/statistics_grouping.h"

#include <benchmark/benchmark.h>

namespace quillery::bench {
namespace {

void groupBy(benchmark::State& state, const DataSet& data, int item)
{
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store(messages, host);
    store.setCollectionPath(data.baseData);  // only read
    if (!store.LoadCollection() || !messages.errors.isEmpty()) {
        state.SkipWithError(qPrintable(messages.errors.value(0, QStringLiteral("cannot load"))));
        return;
    }
    size_t groups = 0;
    for (auto _ : state) {
        const auto result = groupVolumes(store.table(), item, StatisticsOptions());
        groups = result.size();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["groups"] = double(groups);
}

}  // namespace

void registerStatsMeasures(const DataSet& data)
{
    add(Measure::StatsPublisher, data,
        [](benchmark::State& s, const DataSet& d) { groupBy(s, d, Item::Publication); });
    add(Measure::StatsYearMonth, data, [](benchmark::State& s, const DataSet& d) { groupBy(s, d, Item::FirstM); });
    add(Measure::StatsAuthor, data, [](benchmark::State& s, const DataSet& d) { groupBy(s, d, Item::Author1); });
}

}  // namespace quillery::bench
