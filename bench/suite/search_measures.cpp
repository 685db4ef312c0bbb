// The search page over the whole collection: a title search of one word, a
// detailed search with two keywords and an author, and a code search of
// 1 000 codes. Nothing is prepared per load: every round is a first search.

#include "loaded_collection.h"
#include "measures.h"

#include "collection/collection_store.h"
#include "search/detailed_search.h"

#include <benchmark/benchmark.h>

namespace quillery::bench {
namespace {

// Words that occur in the generated collection: the start of a title and of
// a publisher, and an author of a volume half-way through.
DetailedCriteria twoKeywordsAndAnAuthor(const RecordTable& table)
{
    DetailedCriteria c;
    c.keywords = table[0].text(Item::Title).left(2).toString() + QStringLiteral(" ")
               + table[1].text(Item::Publication).left(2).toString();
    c.author = table[table.size() / 2].text(Item::Author1).left(3).toString();
    return c;
}

// The codes of volumes spread over the collection, every other one written
// without its hyphens. Volumes without a code are passed over: a blank line
// lists all of them, which is not what a list of codes is for.
QStringList thousandCodes(const RecordTable& table)
{
    QStringList codes;
    const size_t step = std::max<size_t>(1, table.size() / 1000);
    for (size_t r = 0, tried = 0; codes.size() < 1000 && tried < table.size(); r = (r + step + 1) % table.size(), ++tried) {
        QString code = table[r].text(Item::ISBN).toString();
        if (code.isEmpty())
            continue;
        if (codes.size() % 2)
            code.remove(u'-');
        codes << code;
    }
    return codes;
}

// Two letters of a title half-way through the collection.
void titleSearch(benchmark::State& state, const DataSet& data)
{
    LoadedCollection c;
    if (!c.open(data, state))
        return;
    DetailedCriteria criteria;
    criteria.title = c.store.table()[c.store.table().size() / 2].text(Item::Title).left(2).toString();
    size_t found = 0;
    for (auto _ : state) {
        const SearchIndex index(c.store.table());
        found = runDetailedSearch(index, criteria, {}).records.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

void detailedSearch(benchmark::State& state, const DataSet& data)
{
    LoadedCollection c;
    if (!c.open(data, state))
        return;
    const SearchIndex index(c.store.table());
    const DetailedCriteria criteria = twoKeywordsAndAnAuthor(c.store.table());
    size_t found = 0;
    for (auto _ : state) {
        found = runDetailedSearch(index, criteria, {}).records.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

void codeSearch(benchmark::State& state, const DataSet& data)
{
    LoadedCollection c;
    if (!c.open(data, state))
        return;
    const SearchIndex index(c.store.table());
    const QStringList codes = thousandCodes(c.store.table());
    size_t found = 0;
    for (auto _ : state) {
        found = runCodeSearch(index, codes, {}).records.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

}  // namespace

void registerSearchMeasures(const DataSet& data)
{
    add(Measure::SearchTitle, data, titleSearch);
    add(Measure::SearchDetailed, data, detailedSearch);
    add(Measure::SearchCodes, data, codeSearch);
}

}  // namespace quillery::bench
