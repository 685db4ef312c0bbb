// Archives of a data folder: read back by this program, by lhasa and by
// bsdtar with identical contents.

#include "exchange/lzh/lzh_extract.h"
#include "exchange/lzh/lzh_pack_folder.h"
#include "exchange/lzh/lzh_reader.h"
#include "exchange/lzh/lzh_writer.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "lzh_test_helpers.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace quillery {
namespace {

using namespace quillery::test;

// A name with full-width brackets, stored in the archive as CP932 bytes.
const QString kJapaneseName = QStringLiteral("蔵書メモ（表）.txt");

class LzhPackFolder : public ::testing::Test {
protected:
    // The source tree holds large compressible data, 200 KiB of seeded random bytes, an empty
    // file, the CP932-named file, a nested file and an empty folder. Later tests expect lha to
    // list both -lh5- and -lh0- entries for it.
    void SetUp() override
    {
        source = dir.filePath(QStringLiteral("data"));
        archive = dir.filePath(QStringLiteral("backup.lzh"));
        putFile(source, QStringLiteral("BaseData.dat"), compressibleBytes(1 << 20));
        putFile(source, QStringLiteral("cover.bin"), randomBytes(200 * 1024, 42));
        putFile(source, QStringLiteral("empty.txt"), {});
        putFile(source, kJapaneseName, encodeCp932(QStringLiteral("漢字かな")));
        putFile(source, QStringLiteral("sub/deeper/Setting.ini"), QByteArray("[Main]\r\nKey=1\r\n"));
        // putFile only creates folders on the way to a file, so the empty folder needs its own
        // mkpath.
        QDir().mkpath(QDir(source).filePath(QStringLiteral("emptydir")));
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void.
    QString freshFolder(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    QTemporaryDir dir;
    QString source;
    QString archive;
};

TEST_F(LzhPackFolder, OwnReaderRestoresTheFolder)
{
    // The callback checks that `done` never decreases, and remembers the last `done` and `total`.
    // Returning true lets the write continue.
    qint64 lastDone = -1;
    qint64 seenTotal = 0;
    const LzhResult written = writeLzhArchive(archive, source, [&](qint64 done, qint64 total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        seenTotal = total;
        return true;
    });
    ASSERT_TRUE(written) << written.error.toStdString();
    EXPECT_EQ(lastDone, seenTotal);
    // The total counts file contents only: 1048576 + 204800 + 8 CP932 bytes for the four Japanese
    // characters + 15 for "[Main]\r\nKey=1\r\n". The empty file adds 0, and headers and names add
    // nothing.
    EXPECT_EQ(seenTotal, (1 << 20) + 200 * 1024 + 8 + 15);

    const QString restored = freshFolder(QStringLiteral("restored"));
    const LzhResult extracted = extractLzhArchive(archive, restored);
    ASSERT_TRUE(extracted) << extracted.error.toStdString();
    // The snapshot includes folders, so the empty folder and the empty file must come back too.
    EXPECT_EQ(folderSnapshot(restored), folderSnapshot(source));
}

TEST_F(LzhPackFolder, LhasaTestsAndExtractsIt)
{
    if (!toolInstalled(QStringLiteral("lha")))
        GTEST_SKIP() << "lha missing";
    ASSERT_TRUE(writeLzhArchive(archive, source));
    // The verbose listing shows each entry's method, so both must appear.
    const ToolRun verbose = runTool(QStringLiteral("lha"), {QStringLiteral("v"), archive}, dir.path());
    EXPECT_TRUE(verbose.output.contains(QStringLiteral("-lh5-"))) << verbose.output.toStdString();
    EXPECT_TRUE(verbose.output.contains(QStringLiteral("-lh0-"))) << verbose.output.toStdString();
    // "t" checks every entry's CRC; exit code 0 means all passed.
    const ToolRun tested = runTool(QStringLiteral("lha"), {QStringLiteral("t"), archive}, dir.path());
    EXPECT_EQ(tested.exitCode, 0) << tested.output.toStdString();

    const QString out = freshFolder(QStringLiteral("lhasa"));
    const ToolRun extracted = runTool(QStringLiteral("lha"), {QStringLiteral("x"), archive}, out);
    EXPECT_EQ(extracted.exitCode, 0) << extracted.output.toStdString();
    // lhasa converts no names: the Japanese name lands as its CP932 bytes,
    // exactly as stored (and as Windows tools read it).
    const QByteArray rawName = QFile::encodeName(out) + '/' + encodeCp932(kJapaneseName);
    // std::ifstream opens the raw CP932 byte name directly, without Qt decoding the file name.
    std::ifstream japanese(rawName.toStdString(), std::ios::binary);
    ASSERT_TRUE(japanese.good());
    const std::string content((std::istreambuf_iterator<char>(japanese)), {});
    EXPECT_EQ(QByteArray::fromStdString(content), encodeCp932(QStringLiteral("漢字かな")));
    ::unlink(rawName.constData());
    QMap<QString, QByteArray> expected = folderSnapshot(source);
    expected.remove(kJapaneseName);
    EXPECT_EQ(folderSnapshot(out), expected);
}

TEST_F(LzhPackFolder, BsdtarExtractsItWithUnicodeNames)
{
    if (!toolInstalled(QStringLiteral("bsdtar")))
        GTEST_SKIP() << "bsdtar missing";
    ASSERT_TRUE(writeLzhArchive(archive, source));
    const QString out = freshFolder(QStringLiteral("bsdtar"));
    // Unlike lhasa, bsdtar restores the CP932 name as Unicode under the UTF-8 locale that runTool
    // sets, so the whole snapshot must match.
    const ToolRun extracted = runTool(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), archive}, out);
    EXPECT_EQ(extracted.exitCode, 0) << extracted.output.toStdString();
    EXPECT_EQ(folderSnapshot(out), folderSnapshot(source));
}

TEST_F(LzhPackFolder, HeaderSizeEndingInZeroByteIsPaddedForEveryReader)
{
    // 46 fixed bytes + a 210-byte name make a 256-byte header, whose first
    // byte 0 would read as the end of the archive.
    const QString longName = QString(206, u'n') + QStringLiteral(".txt");
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    LzhWriter writer(file);
    ASSERT_TRUE(writer.addFile(longName, QByteArray("padded"), {}));
    ASSERT_TRUE(writer.addFile(QStringLiteral("after.txt"), QByteArray("next"), {}));
    ASSERT_TRUE(writer.finish());
    file.close();
    // The first two bytes are the header size, little-endian: 256 would be 00 01, so 01 01 shows
    // one padding byte, giving 257.
    EXPECT_EQ(readFile(archive).left(2), QByteArray("\x01\x01", 2));

    const QMap<QString, QByteArray> expected{{longName, "padded"}, {QStringLiteral("after.txt"), "next"}};
    const QString restored = freshFolder(QStringLiteral("restored"));
    ASSERT_TRUE(extractLzhArchive(archive, restored));
    EXPECT_EQ(folderSnapshot(restored), expected);
    // The program's own reader is checked before this point; only the outside tools are skipped
    // when missing.
    if (!toolInstalled(QStringLiteral("lha")) || !toolInstalled(QStringLiteral("bsdtar")))
        GTEST_SKIP() << "lha or bsdtar missing";
    const QString lhasaOut = freshFolder(QStringLiteral("lhasa"));
    EXPECT_EQ(runTool(QStringLiteral("lha"), {QStringLiteral("x"), archive}, lhasaOut).exitCode, 0);
    EXPECT_EQ(folderSnapshot(lhasaOut), expected);
    const QString bsdtarOut = freshFolder(QStringLiteral("bsdtar"));
    EXPECT_EQ(runTool(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), archive}, bsdtarOut).exitCode, 0);
    EXPECT_EQ(folderSnapshot(bsdtarOut), expected);
}

TEST_F(LzhPackFolder, ArchiveSavedInsideTheFolderLeavesItsOldCopyOut)
{
    const QString inside = QDir(source).filePath(QStringLiteral("backup.lzh"));
    // The second write finds the first archive inside the folder it packs and must leave it out.
    ASSERT_TRUE(writeLzhArchive(inside, source));
    ASSERT_TRUE(writeLzhArchive(inside, source));
    const LzhListing listing = listLzhArchive(inside);
    ASSERT_TRUE(listing.ok);
    for (const LzhEntry& entry : listing.entries)
        EXPECT_NE(entry.path, QStringLiteral("backup.lzh"));
}

// Each failure names its cause and leaves an older archive of that name as it was.
TEST_F(LzhPackFolder, FailuresKeepTheOldArchive)
{
    const QByteArray oldArchive("old archive");
    struct Case {
        const char* name;
        // Runs one failing write and returns its result. `stopped` is true only when the user's
        // callback ended the write.
        std::function<LzhResult()> run;
        const char* messagePart;
        bool stopped;
    };
    const std::vector<Case> cases{
        {"name CP932 cannot hold",
         [&] {
             // "é" has no CP932 form. The file is removed before returning so the later cases pack
             // the normal tree.
             putFile(source, QStringLiteral("café.txt"), "x");
             const LzhResult r = writeLzhArchive(archive, source);
             QFile::remove(QDir(source).filePath(QStringLiteral("café.txt")));
             return r;
         },
         "café.txt", false},
        {"missing folder", [&] { return writeLzhArchive(archive, dir.filePath(QStringLiteral("nowhere"))); },
         "nowhere", false},
        {"stopped by the user",
         [&] { return writeLzhArchive(archive, source, [](qint64, qint64) { return false; }); }, "中断", true},
        {"disk full",
         [&] {
             setInjectedWriteFailure(QStringLiteral("No space left on device"));
             const LzhResult r = writeLzhArchive(archive, source);
             // The injected failure is cleared so that later writes succeed again.
             setInjectedWriteFailure({});
             return r;
         },
         "No space left on device", false},
    };
    for (const Case& c : cases) {
        // Each case first lays down a small fake archive that a failed write must leave byte for
        // byte as it was.
        writeFile(archive, oldArchive);
        const LzhResult result = c.run();
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.stopped, c.stopped) << c.name;
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.messagePart))) << c.name << ": "
                                                                            << result.error.toStdString();
        EXPECT_EQ(readFile(archive), oldArchive) << c.name;
    }
}

}  // namespace
}  // namespace quillery
