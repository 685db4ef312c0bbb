#pragma once
// The measurements, registered once per collection size. Each is named
// "<measure>/<volumes>"; the goal table finds them by those names.

#include "bench_data.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace quillery::bench {

namespace Measure {
inline constexpr const char* Load = "load";
inline constexpr const char* LoadMemory = "load_memory";
inline constexpr const char* Peer = "sqlite_peer_load";
inline constexpr const char* Append = "append_record";
inline constexpr const char* Replace = "replace_record";
inline constexpr const char* Delete = "delete_records_one";
inline constexpr const char* SortTitle = "item_sort_title";
inline constexpr const char* SortVolume = "item_sort_volume";
inline constexpr const char* TreeDefault = "tree_default_title_rows";
inline constexpr const char* TreeThreeLevels = "tree_three_levels_title_rows";
inline constexpr const char* ExportUnicode = "export_unicode";
inline constexpr const char* ExportUtf8 = "export_utf8";
inline constexpr const char* ExportShiftJis = "export_shiftjis";
inline constexpr const char* ImportWholeFile = "import_whole_file_checked";
inline constexpr const char* LzhBackup = "lzh_backup";
inline constexpr const char* StatsPublisher = "statistics_publisher";
inline constexpr const char* StatsYearMonth = "statistics_year_month";
inline constexpr const char* StatsAuthor = "statistics_author";
inline constexpr const char* SearchTitle = "search_title";
inline constexpr const char* SearchDetailed = "search_two_keywords_author";
inline constexpr const char* SearchCodes = "search_codes_1000";
inline constexpr const char* FloorRead = "floor_read";
inline constexpr const char* FloorDecode = "floor_decode";
inline constexpr const char* FloorWrite = "floor_atomic_write";
inline constexpr const char* CsvImport = "csv_import_mapped";
inline constexpr const char* CsvFloor = "csv_floor_read_decode";
inline constexpr const char* CsvRows = "csv_read_into_rows";
inline constexpr const char* CsvWriteImported = "csv_write_imported_file";
inline constexpr const char* PocketOwned = "pocket_owned_check";
inline constexpr const char* PocketSearch = "pocket_search";
}  // namespace Measure

// Counters the memory measurement reports.
inline constexpr const char* kPeakPerFileCounter = "peak_x_file";
inline constexpr const char* kHeldPerFileCounter = "held_x_file";
inline constexpr const char* kPeakBytesCounter = "peak_bytes";
inline constexpr const char* kFileBytesCounter = "file_bytes";
// The size of the LZH backup.
inline constexpr const char* kArchiveBytesCounter = "archive_bytes";

struct LoadMemory {
    qint64 peak = 0;
    qint64 held = 0;
};
// Loads the collection file in this process and tells the memory it took
// (bytes above the resident size before the load); negative when it failed.
LoadMemory measureLoadMemory(const QString& baseData);

std::string measureName(const char* measure, int volumes);

// Load, its memory and the floors under it.
void registerLoadMeasures(const DataSet& data);
// The floor of every rewrite: writing the file's bytes atomically.
void registerFloorWrite(const DataSet& data);
// The guarded rewrites, the item sort, the exports and the SQLite peer.
void registerWorkMeasures(const DataSet& data);
// The import of the whole file with the duplicate check, the LZH backup.
void registerExchangeMeasures(const DataSet& data);
// The import of another program's CSV file, and its read-and-decode floor.
void registerMigrationMeasures(const DataSet& data);
// The category tree and the title rows of its largest node.
void registerBrowseMeasures(const DataSet& data);
// Grouping every volume for the statistics window.
void registerStatsMeasures(const DataSet& data);
// The detailed search and the code search, and the index they look up in.
void registerSearchMeasures(const DataSet& data);

// The pocket catalogue's owned check and search, asked over HTTP.
void registerPocketMeasures(const DataSet& data);

// Registers one measure of a data set, timed in milliseconds of real time.
template <typename Fn>
benchmark::internal::Benchmark* add(const char* measure, const DataSet& data, Fn fn)
{
    return benchmark::RegisterBenchmark(measureName(measure, data.volumes).c_str(),
                                        [data, fn](benchmark::State& state) { fn(state, data); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace quillery::bench
