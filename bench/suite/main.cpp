// quillery-bench: measures the collection core on synthetic collections and
// ends with one table of figures, floors, peers, ratios and goals.
//
//   quillery-bench [--data-dir=DIR] [--sizes=10000,100000] [--large]
//                  [--table-out=FILE] [Google Benchmark flags]
//
// Missing collections are generated into DIR/<volumes>/ first. --large adds
// the load measures and the pocket catalogue's answers at 1 000 000 volumes.

#include "bench_data.h"
#include "goal_table.h"
#include "io/atomic_file.h"
#include "measures.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// These are the defaults when a flag is absent: data in "bench-data", sizes 10 000 and 100 000,
// and no table file.
struct Options {
    QString dataDir = QStringLiteral("bench-data");
    std::vector<int> sizes = {10000, 100000};
    bool large = false;
    QString tableOut;
};

// Matches only "name=value", so "--sizes" on its own or "--sizesx=1" is not taken. The value may
// be empty.
bool takeOption(const char* arg, const char* name, QString& value)
{
    const size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=')
        return false;
    value = QString::fromLocal8Bit(arg + n + 1);
    return true;
}

// Takes the suite's own options out of argv, leaving Google Benchmark's.
bool parseOptions(int& argc, char** argv, Options& options)
{
    // argv is compacted in place from index 1, keeping argv[0], so that benchmark::Initialize sees
    // only the arguments not taken here.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        QString value;
        if (takeOption(argv[i], "--data-dir", value)) {
            options.dataDir = value;
        } else if (takeOption(argv[i], "--table-out", value)) {
            options.tableOut = value;
        } else if (takeOption(argv[i], "--sizes", value)) {
            // A later --sizes replaces the earlier list instead of adding to it.
            options.sizes.clear();
            for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int volumes = part.toInt(&ok);
                // Empty parts are skipped, but any part that is not an integer, or is below 2,
                // rejects the whole command line. "--sizes=" alone leaves the list empty and fails
                // at the return below.
                if (!ok || volumes < 2)
                    return false;
                options.sizes.push_back(volumes);
            }
        } else if (std::strcmp(argv[i], "--large") == 0) {
            options.large = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return !options.sizes.empty();
}

bool prepare(const Options& options, int volumes, quillery::bench::DataSet& data)
{
    QString error;
    std::fprintf(stderr, "preparing %d volumes in %s ...\n", volumes, qPrintable(options.dataDir));
    data = quillery::bench::prepareDataSet(options.dataDir, volumes, &error);
    // prepareDataSet signals failure with zero volumes.
    if (data.volumes == 0)
        std::fprintf(stderr, "quillery-bench: cannot prepare %d volumes: %s\n", volumes, qPrintable(error));
    return data.volumes != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child process of the memory measurement: one load, two numbers.
    if (argc == 2 && std::strncmp(argv[1], "--load-memory-of=", 17) == 0) {
        const auto use = quillery::bench::measureLoadMemory(QString::fromLocal8Bit(argv[1] + 17));
        std::printf("%lld %lld\n", static_cast<long long>(use.peak), static_cast<long long>(use.held));
        return use.peak < 0 ? 1 : 0;
    }
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: quillery-bench [--data-dir=DIR] [--sizes=N,...] [--large] [--table-out=FILE]\n");
        return 2;
    }
    // Any flag still left after Initialize is unknown to both parsers and exits with 2.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    std::vector<int> loadOnlySizes;
    for (int volumes : options.sizes) {
        quillery::bench::DataSet data;
        if (!prepare(options, volumes, data))
            return 1;
        quillery::bench::registerLoadMeasures(data);
        quillery::bench::registerFloorWrite(data);
        quillery::bench::registerWorkMeasures(data);
        quillery::bench::registerBrowseMeasures(data);
        quillery::bench::registerStatsMeasures(data);
        quillery::bench::registerSearchMeasures(data);
        quillery::bench::registerExchangeMeasures(data);
        quillery::bench::registerMigrationMeasures(data);
        quillery::bench::registerPocketMeasures(data);
    }
    // The million-volume set registers only the load and pocket measures, so its block of the
    // table is load-only.
    if (options.large) {
        quillery::bench::DataSet data;
        if (!prepare(options, 1000000, data))
            return 1;
        quillery::bench::registerLoadMeasures(data);
        quillery::bench::registerPocketMeasures(data);
        loadOnlySizes.push_back(1000000);
    }

    quillery::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A measurement that failed fails the run, so a broken suite is noticed.
    int failed = 0;
    // Failures are counted but do not stop the table from being printed and written; they only
    // decide the exit status.
    for (const auto& [name, figure] : reporter.figures) {
        if (!figure.error.empty()) {
            std::fprintf(stderr, "quillery-bench: %s failed: %s\n", name.c_str(), figure.error.c_str());
            ++failed;
        }
    }
    const std::string table = quillery::bench::goalTable(reporter, options.sizes, loadOnlySizes);
    std::fputs(table.c_str(), stdout);
    if (!options.tableOut.isEmpty()) {
        const auto written = quillery::writeFileAtomically(options.tableOut, QByteArray::fromStdString(table));
        // A failed write of the table file returns 1 even when every measure passed.
        if (!written) {
            std::fprintf(stderr, "quillery-bench: %s\n", qPrintable(written.error));
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}
