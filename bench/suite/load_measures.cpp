// Loading the collection, the memory it takes, and the floors under it:
// reading the bytes, decoding them, writing them back atomically.

#include "measures.h"

#include "collection/collection_store.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <malloc.h>
#include <benchmark/benchmark.h>

namespace quillery::bench {
namespace {

bool skipOnErrors(benchmark::State& state, const QuietMessages& messages)
{
    if (messages.errors.isEmpty())
        return false;
    state.SkipWithError(qPrintable(messages.errors.front()));
    return true;
}

void load(benchmark::State& state, const DataSet& data)
{
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store(messages, host);
    store.setCollectionPath(data.baseData);
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        state.ResumeTiming();
        store.LoadCollection();
    }
    if (skipOnErrors(state, messages))
        return;
    if (store.table().size() != size_t(data.volumes))
        state.SkipWithError("the collection did not load whole");
    state.counters["volumes"] = double(store.table().size());
}

// Peak: the high-water mark of the load above what the process held before
// it; held: what the loaded table keeps afterwards. Both per byte of the
// file. Measured in a fresh process, as the program loads at its start: in
// this one, earlier measurements have shaped the heap.
void loadMemory(benchmark::State& state, const DataSet& data)
{
    LoadMemory use;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load-memory-of=") + data.baseData});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the load in a fresh process failed");
            return;
        }
        const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
        use = {numbers.value(0).toLongLong(), numbers.value(1).toLongLong()};
    }
    const double file = double(data.fileBytes);
    state.counters[kPeakBytesCounter] = double(use.peak);
    state.counters[kFileBytesCounter] = file;
    state.counters[kPeakPerFileCounter] = double(use.peak) / file;
    state.counters[kHeldPerFileCounter] = double(use.held) / file;
}

void floorRead(benchmark::State& state, const DataSet& data)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readWholeFile(data.baseData));
    state.SetBytesProcessed(state.iterations() * data.fileBytes);
}

void floorDecode(benchmark::State& state, const DataSet& data)
{
    const QByteArray bytes = readWholeFile(data.baseData);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeText(bytes));
    state.SetBytesProcessed(state.iterations() * data.fileBytes);
}

void floorWrite(benchmark::State& state, const DataSet& data)
{
    const QByteArray bytes = readWholeFile(data.baseData);
    const QString target = QDir(data.workFolder()).filePath(QStringLiteral("floor.dat"));
    for (auto _ : state) {
        const WriteResult written = writeFileAtomically(target, bytes);
        if (!written) {
            state.SkipWithError(qPrintable(written.error));
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * data.fileBytes);
}

}  // namespace

LoadMemory measureLoadMemory(const QString& baseData)
{
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store(messages, host);
    store.setCollectionPath(baseData);
    restartPeakMemory();
    const MemoryUse before = currentMemoryUse();
    if (!store.LoadCollection())
        return {-1, -1};
    const qint64 peak = currentMemoryUse().peak;
    malloc_trim(0);  // what the freed file text leaves behind is not held by the table
    return {peak - before.resident, currentMemoryUse().resident - before.resident};
}

std::string measureName(const char* measure, int volumes) { return std::string(measure) + "/" + std::to_string(volumes); }

void registerLoadMeasures(const DataSet& data)
{
    add(Measure::FloorRead, data, floorRead);
    add(Measure::FloorDecode, data, floorDecode);
    add(Measure::Load, data, load);
    add(Measure::LoadMemory, data, loadMemory)->Iterations(1);
}

void registerFloorWrite(const DataSet& data) { add(Measure::FloorWrite, data, floorWrite); }

}  // namespace quillery::bench
