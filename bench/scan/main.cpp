// quillery-bench-scan: reading the bar codes of one camera frame (1280 x 720)
// and of one 12-megapixel photo, each beside ZXing-cpp's own ReadBarcodes on
// the same pixels with the same settings (the floor: what reading costs
// without our part, the layouts and the joining of a book's two codes).
//
//   quillery-bench-scan [Google Benchmark flags]
//
// Prints Google Benchmark's lines, then a table of the best time of each
// measure, its floor, the ratio and the goal. Reading runs on one thread, so
// on a quiet machine its processor time is its time; on a shared one the
// processor time is the figure that does not grow with the others' load,
// and the table judges by it (the wall-clock time is shown beside it).

#define ZX_USE_UTF8
#include "picture_pixels.h"
#include "scan/book_codes.h"
#include "support/barcode_pictures.h"

#include <QMap>
#include <benchmark/benchmark.h>
#include <ZXing/ReadBarcode.h>

#include <cstdio>

using namespace quillery;
using namespace quillery::test;

namespace {

// The settings the core reads with (src/core/scan/barcode_reader.cpp).
ZXing::DecodeHints coreHints()
{
    return ZXing::DecodeHints()
        .setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA)
        .setTryHarder(true)
        .setTryRotate(true)
        .setTryDownscale(false)
        .setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read)
        .setMaxNumberOfSymbols(16);
}

const QString kIsbn = QStringLiteral("9784780802047");
const QString kSecond = QStringLiteral("1920077013002");

// A webcam frame: the grey plane of a 1280 x 720 frame with a book's back
// held a hand's width from the lens, a little askew.
const QImage& frame720()
{
    static const QImage frame =
        blurred(canvasWith(QSize(1280, 720), {{rotated(bookBackPicture(kIsbn, kSecond, 3), 4), QPoint(330, 140)}},
                           QColor(170, 160, 150)),
                2)
            .convertToFormat(QImage::Format_Grayscale8);
    return frame;
}

// A phone photo of 4000 x 3000 pixels as an image file decodes: 32-bit
// colour, two books' backs side by side.
const QImage& photo12mp()
{
    static const QImage photo = canvasWith(QSize(4000, 3000),
                                           {{bookBackPicture(kIsbn, kSecond, 8), QPoint(500, 900)},
                                            {bookBackPicture(QStringLiteral("9784797391398"),
                                                             withCheckDigit(QStringLiteral("192309300800")), 8),
                                             QPoint(2200, 1000)}},
                                           QColor(180, 170, 160));
    return photo;
}

void ours(benchmark::State& state, const QImage& image, int expected)
{
    const PixelView pixels = PicturePixels(image).view();
    for (auto _ : state) {
        const QList<ScannedCode> codes = scanPicture(pixels);
        if (codes.size() != expected)
            state.SkipWithError("wrong number of codes");
        benchmark::DoNotOptimize(codes);
    }
}

void zxingAlone(benchmark::State& state, const QImage& image, int expected)
{
    const PixelView p = PicturePixels(image).view();
    const ZXing::ImageView view(p.data, p.width, p.height,
                                p.layout == PixelLayout::Luminance ? ZXing::ImageFormat::Lum : ZXing::ImageFormat::BGRX,
                                p.rowStride);
    const ZXing::DecodeHints hints = coreHints();
    for (auto _ : state) {
        const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
        if (int(results.size()) != 2 * expected)
            state.SkipWithError("wrong number of symbols");
        benchmark::DoNotOptimize(results);
    }
}

// Keeps the best time of each measure for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> bestCpuMs;
    QMap<QString, double> bestWallMs;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const QString name = QString::fromStdString(run.run_name.function_name);
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            keepBest(bestCpuMs, name, run.GetAdjustedCPUTime() * toMs);
            keepBest(bestWallMs, name, run.GetAdjustedRealTime() * toMs);
        }
    }

private:
    static void keepBest(QMap<QString, double>& best, const QString& name, double ms)
    {
        best[name] = best.contains(name) ? std::min(best[name], ms) : ms;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("frame_1280x720", ours, frame720(), 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame_1280x720_zxing", zxingAlone, frame720(), 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("photo_12MP", ours, photo12mp(), 2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("photo_12MP_zxing", zxingAlone, photo12mp(), 2)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n| measure | ours (processor) | ZXing-cpp alone (processor) | ratio | ours (wall clock) | goal | |\n"
                "|---|---:|---:|---:|---:|---|---|\n");
    const struct {
        const char* name;
        const char* label;
        double goalMs;
    } rows[] = {{"frame_1280x720", "one camera frame, 1280 x 720", 30}, {"photo_12MP", "one photo, 12 megapixels", 300}};
    for (const auto& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString floorName = name + QStringLiteral("_zxing");
        if (!reporter.bestCpuMs.contains(name) || !reporter.bestCpuMs.contains(floorName))
            continue;
        const double ms = reporter.bestCpuMs[name], zx = reporter.bestCpuMs[floorName];
        std::printf("| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.0f ms | %s |\n", row.label, ms, zx, ms / zx,
                    reporter.bestWallMs[name], row.goalMs, ms <= row.goalMs ? "met" : "missed");
    }
    return 0;
}
