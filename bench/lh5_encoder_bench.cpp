// Packing speed of the -lh5- encoder on a collection-file-like text of 50 MB
// (the size a large collection file reaches): it has to take a few seconds
// at most, since a backup packs it while the user waits.

#include "exchange/lzh/lh5_encoder.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

QByteArray collectionLikeText(qsizetype size)
{
    QByteArray bytes;
    for (qint64 line = 0; bytes.size() < size; ++line)
        bytes += QStringLiteral("%1,\"吾輩は猫である 第%2巻\",夏目漱石,%3,978-4-%4,%5\r\n")
                     .arg(line)
                     .arg(line % 37)
                     .arg(1905 + line % 11)
                     .arg(line * 7919 % 100000)
                     .arg(line * 2654435761LL % 1000003)
                     .toUtf8();
    bytes.truncate(size);
    return bytes;
}

void BM_Lh5CollectionFile50MB(benchmark::State& state)
{
    const QByteArray text = collectionLikeText(50 << 20);
    qsizetype packed = 0;
    for (auto _ : state) {
        const quillery::Lh5Result result = quillery::compressLh5(text);
        packed = result.bytes.size();
        benchmark::DoNotOptimize(packed);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["ratio"] = double(packed) / double(text.size());
}
BENCHMARK(BM_Lh5CollectionFile50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
