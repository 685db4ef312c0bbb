#pragma once
// A generated collection loaded once for measures that work on its table;
// a collection that cannot be loaded, or holds nothing, skips the measure.

#include "bench_data.h"

#include "app/app_host.h"
#include "collection/collection_store.h"

#include <benchmark/benchmark.h>

namespace quillery::bench {

struct LoadedCollection {
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store{messages, host};

    bool open(const DataSet& data, benchmark::State& state)
    {
        store.setCollectionPath(data.baseData);  // only read
        if (store.LoadCollection() && messages.errors.isEmpty() && !store.table().empty())
            return true;
        state.SkipWithError(qPrintable(messages.errors.value(0, QStringLiteral("cannot load"))));
        return false;
    }
};

}  // namespace quillery::bench
