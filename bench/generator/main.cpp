// quillery-gen: writes a synthetic data folder (BaseData.dat, Kategorie.dat)
// for the benchmarks.
//
//   quillery-gen --volumes 100000 --seed 20240607 --out DIR

#include "collection_generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a synthetic collection for the benchmarks."));
    parser.addHelpOption();
    const QCommandLineOption volumes(QStringLiteral("volumes"), QStringLiteral("Number of volumes."),
                                     QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the random numbers."),
                                  QStringLiteral("S"), QString::number(quillery::bench::kDefaultSeed));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Data folder to write."), QStringLiteral("DIR"));
    parser.addOptions({volumes, seed, out});
    // process() handles --help and stops the program on unknown options before any value is read.
    parser.process(app);

    bool volumesOk = false, seedOk = false;
    // toInt fails on text that is not a number or does not fit an int; zero passes, and a negative
    // count is refused below.
    const int count = parser.value(volumes).toInt(&volumesOk);
    const quint64 seedValue = parser.value(seed).toULongLong(&seedOk);
    // --out has no default value, so it must be given explicitly.
    if (!volumesOk || count < 0 || !seedOk || !parser.isSet(out)) {
        std::fprintf(stderr, "usage: quillery-gen --volumes N [--seed S] --out DIR\n");
        // Exit code 2 marks bad arguments, 1 a failed write and 0 success.
        return 2;
    }
    const auto written = quillery::bench::writeSyntheticDataFolder(parser.value(out), count, seedValue);
    if (!written) {
        // written.error carries the message from the failed write step.
        std::fprintf(stderr, "quillery-gen: %s\n", qPrintable(written.error));
        return 1;
    }
    return 0;
}
