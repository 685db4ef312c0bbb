// The import of another program's delimited file: a CSV in the shape of a
// reading service's library export, one row per volume of the collection,
// mapped by the preset and imported into an empty data folder (read,
// decode, rows, values, duplicate check, folders, the written collection).
// Its floor is reading and decoding the same file.

#include "measures.h"

#include "collection/collection_store.h"
#include "collection/item_text.h"
#include "io/atomic_file.h"
#include "migration/delimited_file.h"
#include "migration/migration_import.h"
#include "settings/program_paths.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace quillery::bench {
namespace {

QString quoted(QStringView value)
{
    QString v = value.toString();
    v.replace(u'"', QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

QString dateText(const RecordTable& table, int yearItem, int row)
{
    return ItemText(table, yearItem, row, ItemForm::Display).replace(QStringLiteral("**"), QString());
}

// Written once per data set into its work folder.
QString exportShapedCsv(const DataSet& data)
{
    const QString path = QDir(data.workFolder()).filePath(QStringLiteral("library_export.csv"));
    if (QFile::exists(path))
        return path;
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store(messages, host);
    store.setCollectionPath(data.baseData);
    if (!store.LoadCollection())
        return {};
    const RecordTable& t = store.table();
    QString csv = QStringLiteral("Book Id,Title,Author,Additional Authors,ISBN13,Publisher,Number of Pages,"
                                 "Year Published,Date Read,Bookshelves,Exclusive Shelf,My Review\r\n");
    for (int i = 0; i < int(t.size()); ++i) {
        const TBase& r = t[size_t(i)];
        const QStringList row = {QString::number(i), quoted(r.text(Item::Title)), quoted(r.text(Item::Author1)),
                                 quoted(r.text(Item::Author2)), QStringLiteral("=\"%1\"").arg(r.text(Item::ISBN)),
                                 quoted(r.text(Item::Publication)), quoted(r.text(Item::Page)),
                                 dateText(t, Item::FirstY, i), dateText(t, Item::ReadEndY, i),
                                 quoted(r.text(Item::Kind)),
                                 r.text(Item::Read) == u"既読" ? QStringLiteral("read") : QStringLiteral("to-read"),
                                 quoted(r.text(Item::Memo))};
        csv += row.join(u',') + QStringLiteral("\r\n");
    }
    return writeFileAtomically(path, csv.toUtf8()) ? path : QString();
}

void csvFloor(benchmark::State& state, const DataSet& data)
{
    const QString path = exportShapedCsv(data);
    if (path.isEmpty())
        return state.SkipWithError("cannot write the CSV file");
    for (auto _ : state) {
        const QByteArray bytes = readWholeFile(path);
        const QString text = decodeAs(bytes, detectImportEncoding(bytes));
        benchmark::DoNotOptimize(text.constData());
    }
}

void csvImport(benchmark::State& state, const DataSet& data)
{
    const QString path = exportShapedCsv(data);
    if (path.isEmpty())
        return state.SkipWithError("cannot write the CSV file");
    const QString folder = QDir(data.workFolder()).filePath(QStringLiteral("csv-import/"));
    const DataFolderPaths paths = DataFolderPaths::forFolder(folder);
    ItemNames names;
    const ImportRules rules;
    const ImportSettings settings;  // the duplicate check on, every key item
    StopFlag neverStopped;
    SilentImportProgress progress(neverStopped);
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QuietMessages messages;
        NullAppHost host;
        CollectionStore store(messages, host);
        store.setCollectionPath(paths.collection);
        store.LoadCollection();
        UndoState undo;
        state.ResumeTiming();
        const DelimitedFile file = readDelimitedFile(path);
        const ColumnMapping mapping = applyNamedColumns(file.table.header, findPreset("goodreads")->columns, names);
        const MigrationPlan plan = planMigration(
            {file.table, mapping, rules, settings, UserCategoryTree::withRootOnly()}, store, progress);
        const MigrationCommit commit = commitMigration(
            plan, {store, {paths.userCategories, paths.userCategoryNumbers}, paths.undoSnapshot, undo, messages});
        if (!commit.written || !file.table.problems.empty()) {
            state.SkipWithError("the CSV import failed");
            break;
        }
        added = plan.added();
    }
    state.counters["rows_added"] = added;
}

}  // namespace

void registerMigrationMeasures(const DataSet& data)
{
    add(Measure::CsvFloor, data, csvFloor);
    add(Measure::CsvImport, data, csvImport);
}

}  // namespace quillery::bench
