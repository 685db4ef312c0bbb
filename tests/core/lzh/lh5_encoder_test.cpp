// The -lh5- encoder is checked by decoding: libarchive (our own reader),
// lhasa and bsdtar must all get every input back byte for byte.

#include "exchange/lzh/lh5_encoder.h"
#include "exchange/lzh/lzh_reader.h"
#include "exchange/lzh/lzh_writer.h"
#include "lzh_test_helpers.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillery {
namespace {

using namespace quillery::test;

// One input for the encoder; packs says whether compressLh5 must shrink it (Compressed) or report
// NotSmaller so that it is stored.
struct EncoderCase {
    const char* name;
    QByteArray data;
    bool packs = true;
};

// copies back-to-back copies of one random block of period bytes (seed 7), so every repeat lies
// exactly period bytes back.
QByteArray repeatedBlock(qsizetype period, int copies)
{
    const QByteArray block = randomBytes(period, 7);
    return block.repeated(copies);
}

// Inputs chosen to reach the encoder's edge cases: many blocks, one-symbol tables, the edge of the
// match window and blocks too short to pack.
std::vector<EncoderCase> encoderCases()
{
    QByteArray twoSymbols;
    // x is chosen for 6 of the 13 residues of i * 7919 % 13, giving two symbols in an irregular
    // order. The qint64 product matters: for i near 300000, i * 7919 is about 2.4e9, beyond int.
    for (int i = 0; i < 300000; ++i)
        twoSymbols.append((qint64(i) * 7919 % 13) < 6 ? 'x' : 'y');
    QByteArray allBytes;
    // 31 is odd, so each round of 256 bytes holds every byte value once, in a shifted order; all
    // 256 symbols occur equally often.
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b)
            allBytes.append(char((b * 31 + round) & 0xFF));
    return {
        {"text_1mb_many_blocks", compressibleBytes(1 << 20)},
        // After the first block every symbol is the same longest match, so
        // the later blocks carry one-symbol tables.
        {"zeros_5mb", QByteArray(5 << 20, '\0')},
        {"two_symbols", twoSymbols},
        {"all_byte_values", allBytes},
        {"matches_at_window_edge", repeatedBlock(8191, 6)},
        // Repeats 8192 bytes apart lie just outside the window: nothing may match.
        {"repeats_beyond_window", repeatedBlock(8192, 6), false},
        // Packed, these would be a few bytes of tables and fewer of symbols,
        // which libarchive cannot read back: they are stored.
        {"short_repeat", QByteArray("abcabcabcabcabcabcabcabcabcabc"), false},
        {"tiny_stream", QByteArray::fromHex("0001010100000100"), false},
        // One byte, then a full block of longest matches and two more: the
        // last block would be tables alone.
        {"short_last_block", QByteArray(1 + 256 * (16384 + 1), '\0')},
    };
}

// Reads every entry back with LzhReader into a map from path to bytes. It stops at the first
// result that is not an entry, and an Error result fails the test.
QMap<QString, QByteArray> readWithOwnReader(const QString& archivePath)
{
    QMap<QString, QByteArray> contents;
    LzhReader reader;
    EXPECT_TRUE(reader.open(archivePath)) << reader.errorString().toStdString();
    LzhEntry entry;
    for (;;) {
        const LzhReader::Next next = reader.next(entry);
        EXPECT_NE(next, LzhReader::Next::Error) << reader.errorString().toStdString();
        if (next != LzhReader::Next::Entry)
            return contents;
        QBuffer data;
        data.open(QIODevice::WriteOnly);
        EXPECT_TRUE(reader.copyData(data)) << entry.path.toStdString() << ": "
                                           << reader.errorString().toStdString();
        contents.insert(entry.path, data.data());
    }
}

TEST(Lh5Encoder, EveryDecoderGetsTheInputBack)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("cases.lzh"));
    QFile archive(archivePath);
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    // Files are handed over unpacked. The lha listing later expects exactly packedCount of them as
    // -lh5-, so the writer must pack the same cases compressLh5 does.
    LzhWriter writer(archive);
    QMap<QString, QByteArray> expected;
    int packedCount = 0;
    for (const EncoderCase& c : encoderCases()) {
        // The bool adds as 0 or 1.
        packedCount += c.packs;
        const Lh5Result packed = compressLh5(c.data);
        EXPECT_EQ(packed.outcome, c.packs ? Lh5Outcome::Compressed : Lh5Outcome::NotSmaller) << c.name;
        if (c.packs)
            EXPECT_LT(packed.bytes.size(), c.data.size()) << c.name;
        ASSERT_TRUE(writer.addFile(QString::fromLatin1(c.name), c.data, {}));
        expected.insert(QString::fromLatin1(c.name), c.data);
    }
    ASSERT_TRUE(writer.finish());
    archive.close();

    EXPECT_EQ(readWithOwnReader(archivePath), expected);

    // The own-reader check above always runs; the external decoders are checked only where both
    // tools are installed.
    if (!toolInstalled(QStringLiteral("lha")) || !toolInstalled(QStringLiteral("bsdtar")))
        GTEST_SKIP() << "lha or bsdtar missing";
    const ToolRun verbose = runTool(QStringLiteral("lha"), {QStringLiteral("v"), archivePath}, dir.path());
    // Counts method names in the verbose listing, so "-lh5-" must appear once per packed entry and
    // nowhere else.
    EXPECT_EQ(verbose.output.count(QStringLiteral("-lh5-")), packedCount) << verbose.output.toStdString();
    const ToolRun tested = runTool(QStringLiteral("lha"), {QStringLiteral("t"), archivePath}, dir.path());
    EXPECT_EQ(tested.exitCode, 0) << tested.output.toStdString();

    // bsdtar extracts into a folder of its own, so the snapshot holds only the extracted files,
    // compared by name and content.
    const QString out = dir.filePath(QStringLiteral("bsdtar"));
    QDir().mkpath(out);
    const ToolRun extracted = runTool(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), archivePath}, out);
    EXPECT_EQ(extracted.exitCode, 0) << extracted.output.toStdString();
    EXPECT_EQ(folderSnapshot(out), expected);
}

TEST(Lh5Encoder, IncompressibleAndEmptyInputAreLeftToBeStored)
{
    // Random bytes do not shrink, and empty or two-byte inputs cannot, so all three leave storing
    // to the caller.
    EXPECT_EQ(compressLh5(randomBytes(200 * 1024, 1)).outcome, Lh5Outcome::NotSmaller);
    EXPECT_EQ(compressLh5(QByteArray()).outcome, Lh5Outcome::NotSmaller);
    EXPECT_EQ(compressLh5(QByteArray("ab")).outcome, Lh5Outcome::NotSmaller);
}

TEST(Lh5Encoder, PacksTextWell)
{
    const QByteArray text = compressibleBytes(1 << 20);
    const Lh5Result packed = compressLh5(text);
    ASSERT_EQ(packed.outcome, Lh5Outcome::Compressed);
    // The packed size must be under a quarter of the input.
    EXPECT_LT(packed.bytes.size(), text.size() / 4);
}

TEST(Lh5Encoder, ProgressCanStopIt)
{
    const QByteArray text = compressibleBytes(4 << 20);
    qint64 lastSeen = 0;
    // The callback receives the number of bytes done so far, which must grow on every call;
    // returning false asks the encoder to stop.
    const Lh5Result packed = compressLh5(text, [&](qint64 done) {
        EXPECT_GT(done, lastSeen);
        lastSeen = done;
        return false;
    });
    // Stopping at the first report must end with Stopped, after some bytes were done but before
    // all of the 4 MiB.
    EXPECT_EQ(packed.outcome, Lh5Outcome::Stopped);
    EXPECT_GT(lastSeen, 0);
    EXPECT_LT(lastSeen, text.size());
}

}  // namespace
}  // namespace quillery
