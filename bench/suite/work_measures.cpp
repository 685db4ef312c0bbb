// What the program does with a loaded collection: the guarded rewrites of
// one record, the item sort of every volume, the exports; and the peer that
// loads the same records from SQLite.

#include "measures.h"

#include "collection/collection_store.h"
#include "collection/record_line.h"
#include "browse/item_sort.h"
#include "collection_generator.h"
#include "exchange/record_file_writer.h"
#include "sqlite_peer.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <numeric>

namespace quillery::bench {
namespace {

// A loaded collection bound to a private copy of the file.
struct LoadedCopy {
    // store is constructed from messages and host, and members are initialised in declaration
    // order, so those two must stay above it.
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store{messages, host};

    bool open(const DataSet& data)
    {
        // An empty path means the copy failed; the error goes into messages so failed() can report
        // it.
        const QString copy = data.freshCopy();
        if (copy.isEmpty()) {
            messages.errors << QStringLiteral("cannot copy ") + data.baseData;
            return false;
        }
        store.setCollectionPath(copy);
        // Success needs both a true return and no recorded error message.
        return store.LoadCollection() && messages.errors.isEmpty();
    }

    // Returns true after skipping with the first recorded error, so loops can break at once.
    bool failed(benchmark::State& state) const
    {
        if (messages.errors.isEmpty())
            return false;
        state.SkipWithError(qPrintable(messages.errors.front()));
        return true;
    }
};

// XOR with any nonzero salt gives a seed other than kDefaultSeed; salt 1, for example, flips its
// lowest bit.
QString extraVolumeLine(quint64 salt) { return syntheticCollectionLines(1, kDefaultSeed ^ salt).front(); }

// Each append is taken back, untimed, so every round writes a file of the
// same size.
void appendRecord(benchmark::State& state, const DataSet& data)
{
    LoadedCopy c;
    // void(...) lets the skip and the return of a void function share one statement.
    if (!c.open(data))
        return void(c.failed(state));
    const QString line = extraVolumeLine(1);
    for (auto _ : state) {
        c.store.AppendRecord(line);
        state.PauseTiming();
        // The appended record is the last one, at index size - 1.
        c.store.DeleteRecords({int(c.store.table().size()) - 1});
        state.ResumeTiming();
        if (c.failed(state))
            break;
    }
}

void replaceRecord(benchmark::State& state, const DataSet& data)
{
    LoadedCopy c;
    if (!c.open(data))
        return void(c.failed(state));
    // Round 0 writes lines[0] and round 1 writes lines[1], so no two rounds in a row write the
    // same line.
    const QString lines[2] = {extraVolumeLine(2), extraVolumeLine(3)};
    // With 3000 volumes this is record 1500.
    const int middle = data.volumes / 2;
    int round = 0;
    for (auto _ : state) {
        c.store.ReplaceRecord(lines[round++ % 2], middle);
        if (c.failed(state))
            break;
    }
}

// The deleted volume comes back, untimed, at the end.
void deleteOneRecord(benchmark::State& state, const DataSet& data)
{
    LoadedCopy c;
    if (!c.open(data))
        return void(c.failed(state));
    const int middle = data.volumes / 2;
    for (auto _ : state) {
        state.PauseTiming();
        // The line is read untimed before the deletion so it can be appended back; each round
        // deletes whatever record is at middle at that moment.
        const QString line = recordLine(c.store.table()[size_t(middle)]);
        state.ResumeTiming();
        c.store.DeleteRecords({middle});
        state.PauseTiming();
        c.store.AppendRecord(line);
        state.ResumeTiming();
        if (c.failed(state))
            break;
    }
}

void itemSort(benchmark::State& state, const DataSet& data, int item)
{
    LoadedCopy c;
    if (!c.open(data))
        return void(c.failed(state));
    std::vector<int> refs(c.store.table().size());
    for (auto _ : state) {
        state.PauseTiming();
        // Resetting to 0..n-1 outside the timing means every sort starts from the same order, not
        // from the previous round's result.
        std::iota(refs.begin(), refs.end(), 0);
        state.ResumeTiming();
        ItemSort(c.store.table(), refs, item, QStringLiteral("up"));
    }
}

void exportRecords(benchmark::State& state, const DataSet& data, const QString& encoding)
{
    LoadedCopy c;
    if (!c.open(data))
        return void(c.failed(state));
    // Every round writes to the same target in the work folder.
    const QString target = QDir(data.workFolder()).filePath(QStringLiteral("export.txt"));
    for (auto _ : state) {
        const WriteResult written = SaveRecordsAs(c.store.table(), target, encoding);
        // On a failed write the measure is skipped with the write's own error and stops.
        if (!written) {
            state.SkipWithError(qPrintable(written.error));
            break;
        }
    }
}

// The database is made once per collection and kept beside it.
QString preparedPeer(const DataSet& data, QString* error)
{
    const QString path = QDir(data.folder).filePath(QStringLiteral("peer.sqlite"));
    const QFileInfo peer(path);
    // The file is reused only if it is at least as new as the collection file; otherwise it is
    // rebuilt from a loaded copy.
    if (peer.exists() && peer.lastModified() >= QFileInfo(data.baseData).lastModified())
        return path;
    LoadedCopy c;
    if (!c.open(data)) {
        *error = c.messages.errors.value(0);
        return {};
    }
    // An empty path tells the caller that preparing failed, with *error set.
    return writeSqlitePeer(c.store.table(), path, error) ? path : QString();
}

void sqlitePeerLoad(benchmark::State& state, const DataSet& data)
{
    QString error;
    const QString path = preparedPeer(data, &error);
    RecordTable table;
    for (auto _ : state) {
        // Each round loads the whole table again; loadSqlitePeer empties it first, so the count
        // below reflects one load.
        if (path.isEmpty() || !loadSqlitePeer(path, table, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    // An empty path was already reported in the loop, so only a successful peer gets the count
    // check.
    if (!path.isEmpty() && table.size() != size_t(data.volumes))
        state.SkipWithError("the peer did not load every volume");
}

}  // namespace

void registerWorkMeasures(const DataSet& data)
{
    add(Measure::Peer, data, sqlitePeerLoad);
    add(Measure::Append, data, appendRecord);
    add(Measure::Replace, data, replaceRecord);
    add(Measure::Delete, data, deleteOneRecord);
    add(Measure::SortTitle, data, [](benchmark::State& s, const DataSet& d) { itemSort(s, d, Item::Title); });
    add(Measure::SortVolume, data, [](benchmark::State& s, const DataSet& d) { itemSort(s, d, Item::Volume); });
    add(Measure::ExportUnicode, data,
        [](benchmark::State& s, const DataSet& d) { exportRecords(s, d, QStringLiteral("UNICODE")); });
    add(Measure::ExportUtf8, data,
        [](benchmark::State& s, const DataSet& d) { exportRecords(s, d, QStringLiteral("UTF8")); });
    add(Measure::ExportShiftJis, data,
        [](benchmark::State& s, const DataSet& d) { exportRecords(s, d, QStringLiteral("SHIFTJIS")); });
}

}  // namespace quillery::bench
