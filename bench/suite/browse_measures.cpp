// What the category page does after every load and edit: build the tree
// (the default entry, and a three-level definition) and form the title rows
// of the node holding the most volumes.

#include "loaded_collection.h"
#include "measures.h"

#include "browse/category_tree.h"
#include "browse/title_rows.h"
#include "collection/collection_store.h"

#include <benchmark/benchmark.h>

namespace quillery::bench {
namespace {

int largestNode(const CategoryTree& tree)
{
    int largest = -1;
    size_t most = 0;
    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        if (tree.volumesOf(int(n)).size() > most) {
            most = tree.volumesOf(int(n)).size();
            largest = int(n);
        }
    }
    return largest;
}

void treeAndTitleRows(benchmark::State& state, const DataSet& data, const LevelItems& levels)
{
    LoadedCollection c;
    if (!c.open(data, state))
        return;
    const TitleIdentity identity = TitleIdentity::fromBaseSwitches(ItemListSettings());
    size_t rows = 0;
    for (auto _ : state) {
        const CategoryTree tree = buildCategoryTree(c.store.table(), levels);
        const TitleRows titles = formTitleRows(c.store.table(), tree.volumesOf(largestNode(tree)), identity);
        rows = titles.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["title_rows"] = double(rows);
}

}  // namespace

void registerBrowseMeasures(const DataSet& data)
{
    add(Measure::TreeDefault, data, [](benchmark::State& s, const DataSet& d) {
        treeAndTitleRows(s, d, {Item::Kind, kNoLevel, kNoLevel, kNoLevel, kNoLevel});
    });
    add(Measure::TreeThreeLevels, data, [](benchmark::State& s, const DataSet& d) {
        treeAndTitleRows(s, d, {Item::Kind, Item::Publication, Item::Author1, kNoLevel, kNoLevel});
    });
}

}  // namespace quillery::bench
