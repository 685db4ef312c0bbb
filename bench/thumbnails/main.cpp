// quillery-bench-thumbnails: the thumbnail pass of the detail list over a
// list of volumes with covers, as the window runs it: the pass on its worker
// thread, every row's bitmap appended to the cache file on the window's
// thread, the event loop running meanwhile.
//
//   quillery-bench-thumbnails [--data-dir=DIR] [--rows=1000] [Google Benchmark flags]
//
// The covers are generated into DIR/covers-<rows>/ once. Each measure gives
// the whole pass's time and, as counters, the longest the window's event
// loop had to wait during it (stall_ms), the rise of the peak resident size
// (peak_MB) and the cache file's size (cache_MB).

#include "bench_data.h"
#include "browse/thumbnail_pass.h"
#include "browse/thumbnail_positions.h"
#include "browse/thumbnail_render.h"
#include "cover_set.h"
#include "covers/thumbnail_fit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

using namespace quillery;
using namespace quillery::gui;

namespace {

const QColor kBackground(Qt::white);
constexpr int kTickMs = 5;            // how often the "window" asks for its turn
constexpr int kRowsOnScreen = 40;     // a screenful of large thumbnails
constexpr double kMiB = 1024.0 * 1024.0;

// One pass as ThumbnailList runs it, with the event loop watched.
struct PassRun {
    double seconds = 0;
    double stopSeconds = -1;  // from stop() to finished(), when stopped
    qint64 longestStallMs = 0;
    qint64 peakRise = 0;
    qint64 cacheBytes = 0;
    int rowsDone = 0;
};

PassRun runPass(const bench::CoverSet& covers, QSize box, int stopAfterRows)
{
    QTemporaryDir dir;
    QFile cacheFile(dir.filePath(QStringLiteral("D.dat")));
    cacheFile.open(QIODevice::ReadWrite | QIODevice::Truncate);
    ThumbnailCache cache(cacheFile);
    ThumbnailPass pass;
    PassRun result;
    QElapsedTimer clock;
    QElapsedTimer stopClock;

    QObject::connect(&pass, &ThumbnailPass::rowDone, [&](int, const QByteArray& bitmap) {
        cache.appendRow(bitmap);
        if (++result.rowsDone == stopAfterRows) {
            stopClock.start();
            pass.stop();
        }
    });
    QEventLoop loop;
    QObject::connect(&pass, &ThumbnailPass::finished, &loop, &QEventLoop::quit);
    QTimer ticker;
    ticker.setInterval(kTickMs);
    qint64 lastTick = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        result.longestStallMs = qMax(result.longestStallMs, now - lastTick);
        lastTick = now;
    });

    bench::restartPeakMemory();
    const qint64 before = bench::currentMemoryUse().resident;
    clock.start();
    ticker.start();
    pass.start(covers.rows, covers.folders, box, kBackground, true);
    loop.exec();
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    if (stopClock.isValid())
        result.stopSeconds = double(stopClock.nsecsElapsed()) / 1e9;
    ticker.stop();
    result.peakRise = bench::currentMemoryUse().peak - before;
    result.cacheBytes = cacheFile.size();
    return result;
}

void reportPass(benchmark::State& state, const PassRun& run)
{
    state.counters["stall_ms"] = double(run.longestStallMs);
    state.counters["peak_MB"] = double(run.peakRise) / kMiB;
    state.counters["cache_MB"] = double(run.cacheBytes) / kMiB;
    state.counters["rows"] = run.rowsDone;
}

void measureWholePass(benchmark::State& state, const bench::CoverSet* covers, QSize box)
{
    for (auto _ : state) {
        const PassRun run = runPass(*covers, box, -1);
        if (run.rowsDone != int(covers->rows.size()))
            state.SkipWithError("the pass did not deliver every row");
        state.SetIterationTime(run.seconds);
        reportPass(state, run);
    }
}

// The stop button pressed after 100 rows: how long until the pass has ended.
void measureStop(benchmark::State& state, const bench::CoverSet* covers)
{
    for (auto _ : state) {
        const PassRun run = runPass(*covers, kLargeThumbnailBox, 100);
        if (run.stopSeconds < 0 || run.rowsDone > 102)
            state.SkipWithError("the stop did not end the pass");
        state.SetIterationTime(run.stopSeconds);
        reportPass(state, run);
    }
}

// Scrolling: a screenful of rows drawn from a filled cache file, as the
// list's delegate does (read the bitmap at the row's offset, make a pixmap).
void measureScreenFromCache(benchmark::State& state, const bench::CoverSet* covers)
{
    QTemporaryDir dir;
    QFile cacheFile(dir.filePath(QStringLiteral("D.dat")));
    cacheFile.open(QIODevice::ReadWrite | QIODevice::Truncate);
    ThumbnailCache cache(cacheFile);
    for (const auto& row : covers->rows) {
        const QString image = row.location.isEmpty() ? covers->folders.placeholder : row.location;
        cache.appendRow(bitmapFileImage(renderThumbnail(image, kLargeThumbnailBox, kBackground)));
    }
    const qsizetype rows = cache.positions().size();
    qsizetype first = 0;
    for (auto _ : state) {
        for (qsizetype row = first; row < first + kRowsOnScreen; ++row) {
            const QPixmap pixmap = QPixmap::fromImage(imageFromBitmapFile(cache.imageOf(row % rows)));
            benchmark::DoNotOptimize(pixmap.cacheKey());
        }
        first = (first + kRowsOnScreen) % rows;  // every screen a new one, as when scrolling on
    }
}

QString takeOption(int& argc, char** argv, const char* name, const QString& fallback)
{
    QString value = fallback;
    const size_t n = std::strlen(name);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=')
            value = QString::fromLocal8Bit(argv[i] + n + 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    // No window is shown; pixmaps need a platform, and none may be there.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dataDir = takeOption(argc, argv, "--data-dir", QStringLiteral("bench-data"));
    const int rows = takeOption(argc, argv, "--rows", QStringLiteral("1000")).toInt();
    if (rows < 1) {
        std::fprintf(stderr, "usage: quillery-bench-thumbnails [--data-dir=DIR] [--rows=N]\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    std::fprintf(stderr, "preparing %d covers in %s ...\n", rows, qPrintable(dataDir));
    QString error;
    const bench::CoverSet covers = bench::prepareCoverSet(dataDir, rows, &error);
    if (covers.rows.empty()) {
        std::fprintf(stderr, "quillery-bench-thumbnails: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "%d rows, %.1f MB of cover files\n", rows, double(covers.imageBytes) / kMiB);

    const std::string n = std::to_string(rows);
    benchmark::RegisterBenchmark(("thumbnail pass, large box/" + n).c_str(), measureWholePass, &covers,
                                 kLargeThumbnailBox)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("thumbnail pass, small box/" + n).c_str(), measureWholePass, &covers,
                                 kSmallThumbnailBox)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("stop after 100 rows/" + n).c_str(), measureStop, &covers)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("screen of 40 cached thumbnails/" + n).c_str(), measureScreenFromCache, &covers)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
