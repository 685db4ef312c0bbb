// The exchange of whole collections: importing the collection's own file
// into an equal collection with the duplicate check on, and the LZH backup
// of the data folder.

#include "measures.h"

#include "collection/collection_store.h"
#include "exchange/backup.h"
#include "exchange/import_progress.h"
#include "exchange/import_rules.h"
#include "exchange/import_settings.h"
#include "exchange/inport.h"
#include "settings/program_paths.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <memory>

namespace quillery::bench {
namespace {

struct LoadedFolder {
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store{messages, host};

    bool load(const QString& folder)
    {
        store.setCollectionPath(QDir(folder).filePath(QStringLiteral("BaseData.dat")));
        return store.LoadCollection() && messages.errors.isEmpty();
    }
};

void skipWithError(benchmark::State& state, const QuietMessages& messages, const char* otherwise)
{
    state.SkipWithError(messages.errors.isEmpty() ? otherwise : qPrintable(messages.errors.front()));
}

// Every line of the file is already in the collection, so every line goes
// through the duplicate check. Each round imports into a fresh copy of the
// data folder, made and loaded untimed, so a round that adds or rewrites
// volumes does not change the next one's start.
void importWholeFile(benchmark::State& state, const DataSet& data)
{
    const ImportSettings settings;  // check on, every key item, duplicates left out
    StopFlag neverStopped;
    SilentImportProgress progress(neverStopped);
    ImportOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = data.freshDataFolder(QStringLiteral("import"));
        auto target = std::make_unique<LoadedFolder>();
        if (folder.isEmpty() || !target->load(folder)) {
            skipWithError(state, target->messages, "cannot copy or load the data folder");
            break;
        }
        const ImportRules rules = ImportRules::forDataFolder(DataFolderPaths::forFolder(folder));
        state.ResumeTiming();
        outcome = Inport(data.baseData, false, ImportContext{target->store, rules, settings, target->messages, progress});
        if (outcome.abandoned || outcome.failedLine > 0 || !target->messages.errors.isEmpty()) {
            skipWithError(state, target->messages, "the import failed");
            break;
        }
    }
    state.counters["lines_skipped"] = outcome.skipped;
    state.counters["lines_added"] = outcome.added;
}

// The archive goes beside the folder, not into it, so every round packs the
// same files.
void lzhBackup(benchmark::State& state, const DataSet& data)
{
    const QString folder = data.freshDataFolder(QStringLiteral("backup"));
    LoadedFolder source;
    if (folder.isEmpty() || !source.load(folder))
        return skipWithError(state, source.messages, "cannot copy or load the data folder");
    const QString archive = QDir(data.workFolder()).filePath(QStringLiteral("backup.lzh"));
    for (auto _ : state) {
        if (!MakeBackup(BackupType::Lzh, archive, folder, source.store, source.messages)) {
            skipWithError(state, source.messages, "the backup failed");
            break;
        }
    }
    state.counters[kArchiveBytesCounter] = double(QFileInfo(archive).size());
}

}  // namespace

void registerExchangeMeasures(const DataSet& data)
{
    add(Measure::ImportWholeFile, data, importWholeFile);
    add(Measure::LzhBackup, data, lzhBackup);
}

}  // namespace quillery::bench
