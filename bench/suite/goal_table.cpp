/*
 * Turns the runs Google Benchmark reports into one Markdown table, a block of rows per collection
 * size. RecordingReporter::ReportRuns files each iteration run under its benchmark name
 * ("load/100000"), keeping every repetition's time in milliseconds, the counters and any error.
 * goalTable then builds one TableWriter per size. Each writer looks its measures up by that name,
 * takes the fastest repetition, and writes rows that set the time against a floor, a peer or a
 * fixed limit. Sizes marked load-only get only the load, memory, pocket and floor rows.
 */
#include "goal_table.h"

#include "measures.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

namespace quillery::bench {
namespace {

double toMilliseconds(const benchmark::BenchmarkReporter::Run& run)
{
    // The adjusted real time is per iteration and in the run's own unit, so the switch scales it
    // to milliseconds. The default case covers kMillisecond, which add() sets for every measure.
    // For example, 2 500 000 ns becomes 2.5 ms.
    const double t = run.GetAdjustedRealTime();
    switch (run.time_unit) {
    case benchmark::kNanosecond: return t / 1e6;
    case benchmark::kMicrosecond: return t / 1e3;
    case benchmark::kSecond: return t * 1e3;
    default: return t;
    }
}

// The best of the repetitions: other work on the machine only ever adds
// time, so the fastest round is the closest to the cost of the code.
double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

std::string fixed(double v, int decimals)
{
    char buf[64];
    // The precision comes from decimals, so fixed(3.14159, 2) gives "3.14".
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Times under 10 ms keep two decimals and longer ones keep one, so 4.567 gives "4.57 ms" and
// 123.44 gives "123.4 ms". mb uses decimal megabytes, so 2 500 000 bytes gives "2.5 MB".
std::string ms(double v) { return fixed(v, v < 10 ? 2 : 1) + " ms"; }
std::string mb(double bytes) { return fixed(bytes / 1e6, 1) + " MB"; }
std::string ratio(double v) { return fixed(v, 2) + "x"; }

// Writes the rows for one collection size into m_out, and table() returns the text built up so
// far.
class TableWriter {
public:
    TableWriter(const RecordingReporter& results, int volumes, bool loadOnly)
        : m_results(results), m_volumes(volumes), m_loadOnly(loadOnly)
    {
    }

    std::optional<double> time(const char* measure) const
    {
        // Returns empty when nothing was recorded under the name, when the measure failed, or when
        // it has no times. Checking for no times keeps best() from dereferencing the end of an
        // empty vector.
        const auto* f = figure(measure);
        if (!f || !f->error.empty() || f->milliseconds.empty())
            return std::nullopt;
        return best(f->milliseconds);
    }

    // ReportRuns overwrites counters on each repetition, so the value returned here is the last
    // repetition's, not the best one's.
    std::optional<double> counter(const char* measure, const char* name) const
    {
        const auto* f = figure(measure);
        if (!f || !f->error.empty())
            return std::nullopt;
        const auto it = f->counters.find(name);
        return it == f->counters.end() ? std::nullopt : std::optional(it->second);
    }

    std::string failure(const char* measure) const
    {
        const auto* f = figure(measure);
        // "not run" covers a measure with no entry in the reporter, for example one never
        // registered for this size.
        return f && !f->error.empty() ? "failed: " + f->error : "not run";
    }

    void row(const std::string& what, const std::string& figure, const std::string& base, const std::string& r,
             const std::string& goal, const std::string& verdict)
    {
        // The seven cells match the header that goalTable writes: volumes, measure, figure, floor
        // or peer, ratio, goal and verdict.
        m_out << "| " << m_volumes << " | " << what << " | " << figure << " | " << base << " | " << r << " | " << goal << " | " << verdict
              << " |\n";
    }

    // A time against a base time: the ratio, held to `limit` when given.
    void ratioRow(const std::string& what, const char* measure, const std::string& baseName,
                  std::optional<double> base, std::optional<double> limit, const std::string& goal)
    {
        const auto t = time(measure);
        if (!t) {
            row(what, failure(measure), baseName, "", goal, "");
            return;
        }
        if (!base) {
            row(what, ms(*t), baseName + " (not measured)", "", goal, "");
            return;
        }
        // The limit is inclusive. For example, a load of 90 ms over a read plus decode of 40 ms
        // gives 2.25x, which is "met" against 3.0. With no limit the verdict cell stays blank.
        const double r = *t / *base;
        row(what, ms(*t), baseName + " " + ms(*base), ratio(r), goal, limit ? (r <= *limit ? "met" : "MISSED") : "");
    }

    void absoluteRow(const std::string& what, const char* measure, std::optional<double> limitMs)
    {
        const auto t = time(measure);
        if (!t) {
            row(what, failure(measure), "", "", limitMs ? "under " + fixed(*limitMs, 0) + " ms" : "", "");
            return;
        }
        // Unlike ratioRow, this limit is strict: exactly 150.0 ms against a limit of 150 is
        // "MISSED".
        row(what, ms(*t), "", "", limitMs ? "under " + fixed(*limitMs, 0) + " ms" : "",
            limitMs ? (*t < *limitMs ? "met" : "MISSED") : "");
    }

    void notBuilt(const std::string& what, const std::string& goal) { row(what, "not built yet", "", "", goal, ""); }

    std::string table()
    {
        const auto read = time(Measure::FloorRead);
        const auto decode = time(Measure::FloorDecode);
        const auto write = time(Measure::FloorWrite);
        std::optional<double> readDecode;
        // The sum exists only when both floors were measured; otherwise the load row shows "read +
        // decode (not measured)".
        if (read && decode)
            readDecode = *read + *decode;

        ratioRow("load (`LoadCollection`)", Measure::Load, "read + decode", readDecode, 3.0, "at most 3x");
        // main registers only the load and pocket measures for load-only sizes, so the rows end
        // here rather than showing "not run" for the rest.
        if (m_loadOnly) {
            memoryRows();
            pocketRows();
            absoluteRow("floor: read the file's bytes", Measure::FloorRead, std::nullopt);
            absoluteRow("floor: decode to UTF-16", Measure::FloorDecode, std::nullopt);
            return m_out.str();
        }
        // A limit of 1.0 means the load passes only if it takes no longer than loading the same
        // collection from SQLite.
        ratioRow("load vs SQLite peer", Measure::Load, "SQLite", time(Measure::Peer), 1.0, "faster than the peer");
        memoryRows();
        ratioRow("`AppendRecord` (one record)", Measure::Append, "atomic write", write, 2.5, "at most 2.5x");
        ratioRow("`ReplaceRecord` (one record)", Measure::Replace, "atomic write", write, 2.5, "at most 2.5x");
        ratioRow("`DeleteRecords` (one record)", Measure::Delete, "atomic write", write, 2.5, "at most 2.5x");
        absoluteRow("tree build (3 levels) + title rows of the largest node", Measure::TreeThreeLevels, 150.0);
        absoluteRow("tree build (default entry) + title rows of the largest node", Measure::TreeDefault, std::nullopt);
        absoluteRow("item sort of all volumes by title", Measure::SortTitle, 150.0);
        absoluteRow("item sort of all volumes by volume", Measure::SortVolume, std::nullopt);
        absoluteRow("detailed search (two keywords; an author)", Measure::SearchDetailed, 50.0);
        absoluteRow("code search of 1 000 codes", Measure::SearchCodes, 50.0);
        absoluteRow("title search (one word; the first search after a load)", Measure::SearchTitle, 50.0);
        pocketRows();
        absoluteRow("statistics by publisher", Measure::StatsPublisher, 50.0);
        absoluteRow("statistics by year-month", Measure::StatsYearMonth, 50.0);
        absoluteRow("statistics by author (many groups)", Measure::StatsAuthor, 50.0);
        ratioRow("export `SaveRecordsAs` UNICODE", Measure::ExportUnicode, "atomic write", write, std::nullopt, "");
        ratioRow("export `SaveRecordsAs` UTF8", Measure::ExportUtf8, "atomic write", write, std::nullopt, "");
        ratioRow("export `SaveRecordsAs` SHIFTJIS", Measure::ExportShiftJis, "atomic write", write, std::nullopt, "");
        importRow();
        ratioRow("CSV import, mapped (one row per volume)", Measure::CsvImport, "read + decode of the CSV",
                 time(Measure::CsvFloor), 3.0, "at most 3x");
        // This goal of 3000 ms applies at 100 000 volumes only; other sizes show the time with no
        // verdict.
        absoluteRow("CSV import, mapped: time", Measure::CsvImport, m_volumes == 100000 ? std::optional(3000.0) : std::nullopt);
        ratioRow("CSV import part: read into rows (read, decode, CSV reader)", Measure::CsvRows,
                 "read + decode of the CSV", time(Measure::CsvFloor), std::nullopt, "");
        ratioRow("CSV import part: atomic write of the imported collection file", Measure::CsvWriteImported,
                 "read + decode of the CSV", time(Measure::CsvFloor), std::nullopt, "");
        ratioRow("LZH backup of the data folder", Measure::LzhBackup, "atomic write", write, std::nullopt, "");
        absoluteRow("floor: read the file's bytes", Measure::FloorRead, std::nullopt);
        absoluteRow("floor: decode to UTF-16", Measure::FloorDecode, std::nullopt);
        absoluteRow("floor: atomic write of the same bytes", Measure::FloorWrite, std::nullopt);
        absoluteRow("peer: load from SQLite", Measure::Peer, std::nullopt);
        return m_out.str();
    }

private:
    const RecordingReporter::Figure* figure(const char* measure) const
    {
        // The key is built with measureName, the same function add() uses to name the benchmark,
        // so it matches the function_name that ReportRuns stores.
        const auto it = m_results.figures.find(measureName(measure, m_volumes));
        return it == m_results.figures.end() ? nullptr : &it->second;
    }

    // Server time of the pocket catalogue: 50 ms up to 100 000 volumes,
    // 200 ms at 1 000 000.
    void pocketRows()
    {
        // Sizes above 100 000, such as 1 000 000, get 200 ms; smaller sizes get 50 ms.
        const double limit = m_volumes > 100000 ? 200.0 : 50.0;
        absoluteRow("pocket catalogue: owned check over HTTP", Measure::PocketOwned, limit);
        absoluteRow("pocket catalogue: search of two words over HTTP", Measure::PocketSearch, limit);
    }

    // The goal is set for 100 000 lines; other sizes get the figure alone.
    void importRow()
    {
        const std::string what = "import of the whole file, duplicate check on";
        const std::string goal = "under 3 s (100 000 lines)";
        const auto t = time(Measure::ImportWholeFile);
        if (!t)
            row(what, failure(Measure::ImportWholeFile), "", "", goal, "");
        else
            row(what, ms(*t), "", "", goal, m_volumes == 100000 ? (*t < 3000.0 ? "met" : "MISSED") : "");
    }

    void memoryRows()
    {
        const auto peak = counter(Measure::LoadMemory, kPeakPerFileCounter);
        const auto held = counter(Measure::LoadMemory, kHeldPerFileCounter);
        const auto bytes = counter(Measure::LoadMemory, kPeakBytesCounter);
        const auto file = counter(Measure::LoadMemory, kFileBytesCounter);
        // All four counters come from the single load_memory figure. If any one is missing or the
        // measure failed, one failure row stands in for both memory rows.
        if (!peak || !held || !bytes || !file) {
            row("peak memory after load", failure(Measure::LoadMemory), "file size", "", "at most 2.5x", "");
            return;
        }
        row("peak memory after load", mb(*bytes), "file " + mb(*file), ratio(*peak), "at most 2.5x",
            *peak <= 2.5 ? "met" : "MISSED");
        // Held bytes are rebuilt from the ratio: a held ratio of 1.8 with a 50 MB file shows 90.0
        // MB.
        row("memory held by the loaded table", mb(*held * *file), "file " + mb(*file), ratio(*held), "", "");
    }

    const RecordingReporter& m_results;
    int m_volumes;
    bool m_loadOnly;
    std::ostringstream m_out;
};

}  // namespace

void RecordingReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Aggregate runs such as mean or median are skipped, so only each repetition's own time
        // reaches best().
        if (run.run_type != Run::RT_Iteration)
            continue;
        // operator[] creates the figure on the first run of a name.
        Figure& f = figures[run.run_name.function_name];
        if (run.error_occurred) {
            // A failed run adds no time, and its error makes time() and counter() treat the whole
            // measure as failed, even if other repetitions succeeded.
            f.error = run.error_message;
            continue;
        }
        f.milliseconds.push_back(toMilliseconds(run));
        for (const auto& [name, counter] : run.counters)
            f.counters[name] = counter.value;
    }
    // The runs are passed on unchanged, so the usual console output still appears alongside the
    // recording.
    ConsoleReporter::ReportRuns(runs);
}

std::string goalTable(const RecordingReporter& results, const std::vector<int>& sizes, const std::vector<int>& loadOnlySizes)
{
    // The last header cell is blank and holds the verdict. The alignment line right-aligns the
    // numeric columns.
    std::string out = "| volumes | measure | figure | floor or peer | ratio | goal | |\n|---:|---|---:|---|---:|---|---|\n";
    // Regular sizes come first and load-only sizes after them, each in the order given.
    for (int volumes : sizes)
        out += TableWriter(results, volumes, false).table();
    for (int volumes : loadOnlySizes)
        out += TableWriter(results, volumes, true).table();
    return out;
}

}  // namespace quillery::bench
