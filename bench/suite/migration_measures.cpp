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
#include <optional>

namespace quillery::bench {
namespace {

QString quoted(QStringView value)
{
    QString v = value.toString();
    v.replace(u'"', QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

// As exports write a date with unknown parts: "2008/08", "2024".
QString dateText(const RecordTable& table, int yearItem, int row)
{
    QString date = ItemText(table, yearItem, row, ItemForm::Display).replace(QStringLiteral("**"), QString());
    while (date.endsWith(u'/'))
        date.chop(1);
    return date;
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

// The folder the import writes into, emptied; its collection file is bound
// to `store`.
struct ImportTarget {
    explicit ImportTarget(const DataSet& data)
        : folder(QDir(data.workFolder()).filePath(QStringLiteral("csv-import/"))),
          paths(DataFolderPaths::forFolder(folder)), store(messages, host)
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        store.setCollectionPath(paths.collection);
        store.LoadCollection();
    }

    const QString folder;
    const DataFolderPaths paths;
    QuietMessages messages;
    NullAppHost host;
    CollectionStore store;
    UndoState undo;
};

// The whole import of the CSV file: read, map, plan, write. The rows added;
// none when it failed.
std::optional<int> importCsv(const QString& csvPath, ImportTarget& target)
{
    static const ItemNames names;
    static const ImportRules rules;
    static const ImportSettings settings;  // the duplicate check on, every key item
    StopFlag neverStopped;
    SilentImportProgress progress(neverStopped);
    const DelimitedFile file = readDelimitedFile(csvPath);
    const ColumnMapping mapping = applyNamedColumns(file.table.header, findPreset("goodreads")->columns, names);
    const MigrationPlan plan = planMigration(
        {file.table, mapping, rules, settings, UserCategoryTree::withRootOnly()}, target.store, progress);
    const MigrationCommit commit = commitMigration(
        plan, {target.store, {target.paths.userCategories, target.paths.userCategoryNumbers},
               target.paths.undoSnapshot, target.undo, target.messages});
    if (!commit.written || !file.table.problems.empty())
        return std::nullopt;
    return plan.added();
}

void csvImport(benchmark::State& state, const DataSet& data)
{
    const QString path = exportShapedCsv(data);
    if (path.isEmpty())
        return state.SkipWithError("cannot write the CSV file");
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<ImportTarget> target(std::in_place, data);
        state.ResumeTiming();
        const std::optional<int> rows = importCsv(path, *target);
        if (!rows) {
            state.SkipWithError("the CSV import failed");
            break;
        }
        added = *rows;
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["rows_added"] = added;
}

// Parts of the import that no mapping can avoid: the rows read from the
// file, and the collection file written.
void csvRows(benchmark::State& state, const DataSet& data)
{
    const QString path = exportShapedCsv(data);
    if (path.isEmpty())
        return state.SkipWithError("cannot write the CSV file");
    for (auto _ : state) {
        const DelimitedFile file = readDelimitedFile(path);
        benchmark::DoNotOptimize(file.table.rows.data());
    }
}

void csvWriteImported(benchmark::State& state, const DataSet& data)
{
    const QString path = exportShapedCsv(data);
    ImportTarget target(data);
    if (path.isEmpty() || !importCsv(path, target))
        return state.SkipWithError("the CSV import failed");
    const QByteArray bytes = readWholeFile(target.paths.collection);
    const QString copy = target.paths.collection + QStringLiteral(".copy");
    for (auto _ : state)
        if (!writeFileAtomically(copy, bytes))
            return state.SkipWithError("cannot write the copy");
    QFile::remove(copy);
}

}  // namespace

void registerMigrationMeasures(const DataSet& data)
{
    add(Measure::CsvFloor, data, csvFloor);
    add(Measure::CsvImport, data, csvImport);
    add(Measure::CsvRows, data, csvRows);
    add(Measure::CsvWriteImported, data, csvWriteImported);
}

}  // namespace quillery::bench
