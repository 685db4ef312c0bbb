// Restoring archives: real archives from other LHA tools, and the archives
// that must be refused without anything being written.

#include "exchange/lzh/crc16.h"
#include "exchange/lzh/lzh_entry_path.h"
#include "exchange/lzh/lzh_extract.h"
#include "exchange/lzh/lzh_pack_folder.h"
#include "exchange/lzh/lzh_writer.h"
#include "io/text_codec.h"
#include "lzh_test_helpers.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillery {
namespace {

using namespace quillery::test;

// Folders map to an empty text; files to their size and CRC as lhasa lists them.
using Expected = QMap<QString, QString>;

// Formats a file as its size and its CRC-16 in four zero-padded lowercase hex digits, the form the
// Expected maps use; 12 bytes with CRC 0x9778 become "12 9778".
QString describe(const QByteArray& bytes)
{
    return QStringLiteral("%1 %2").arg(bytes.size()).arg(crc16(bytes), 4, 16, QLatin1Char('0'));
}

// Reduces a restored tree to the Expected form: snapshot keys ending in "/" are folders and map to
// an empty text, every other key maps to describe() of its bytes, so fixtures are compared without
// storing their contents.
Expected describeFolder(const QString& root)
{
    Expected described;
    const QMap<QString, QByteArray> snapshot = folderSnapshot(root);
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it)
        described.insert(it.key(), it.key().endsWith(u'/') ? QString() : describe(it.value()));
    return described;
}

// Each test gets its own temporary folder, and the restore target `data` is seeded with one known
// file before the test runs. The failure tests use that file to prove the target was left
// untouched.
class LzhExtract : public ::testing::Test {
protected:
    void SetUp() override
    {
        target = dir.filePath(QStringLiteral("data"));
        // The one file every failure test expects to find unchanged afterwards.
        putFile(target, QStringLiteral("keep.txt"), "already here");
    }

    // The target and its parent look exactly as before the failed restore.
    void expectNothingChanged()
    {
        // Any file from a refused archive, even one that decoded fine, would make this map differ.
        EXPECT_EQ(folderSnapshot(target), (QMap<QString, QByteArray>{{QStringLiteral("keep.txt"), "already here"}}));
        // The parent may hold only `data` plus what the test itself put there. QDir::Hidden is
        // needed so that dot-named leftovers of a failed restore are listed too.
        QStringList expected = QStringList{QStringLiteral("data")} + extraParentEntries;
        expected.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                  expected);
    }

    QTemporaryDir dir;
    QString target;
    // Entries a test places beside `data` on purpose, such as the archive it builds, so they are
    // not counted as leftovers.
    QStringList extraParentEntries;
};

TEST_F(LzhExtract, RealArchivesFromOtherToolsRestore)
{
    // One expected tree shared by the five libarchive fixtures that differ only in header level or
    // method.
    const Expected lh5Tree{{"dir/", ""}, {"dir2/", ""}, {"file1", "60 e7a4"}, {"file2", "78 15d5"}};
    const QList<QPair<QString, Expected>> cases{
        {"lhasa_explzh723_h0_lh0.lzh", {{"gpl-2.gz", "6829 b6d5"}}},
        {"lhasa_explzh723_h2_subdir.lzh",
         {{"subdir/", ""}, {"subdir/subdir2/", ""}, {"subdir/subdir2/hello.txt", "12 9778"}}},
        // The symbolic links in these are skipped.
        {"libarchive_header0_lh5.lzh", lh5Tree},
        {"libarchive_header1_lh5.lzh", lh5Tree},
        {"libarchive_header2_lh5.lzh", lh5Tree},
        {"libarchive_lh6.lzh", lh5Tree},
        {"libarchive_lh7.lzh", lh5Tree},
        // CP932 names; the second byte of 表 is "\", not a folder separator.
        {"libarchive_filename_cp932.lzh", {{"漢字.txt", describe(encodeCp932(u"漢字かな"))}, {"表.txt", "4 5be8"}}},
    };
    // Each fixture restores into a folder under `dir` that does not exist yet, so
    // extractLzhArchive must create the target itself.
    for (const auto& [fixture, expected] : cases) {
        const QString out = dir.filePath(fixture);
        const LzhResult result = extractLzhArchive(fixturePath(QStringLiteral("lzh/") + fixture), out);
        // ASSERT ends the whole test at the first fixture that fails, so later fixtures are not
        // tried.
        ASSERT_TRUE(result) << fixture.toStdString() << ": " << result.error.toStdString();
        EXPECT_EQ(describeFolder(out), expected) << fixture.toStdString();
    }
}

TEST_F(LzhExtract, ReplacesFilesOfTheSameNameAndKeepsTheRest)
{
    // file1 is also in the archive and must be overwritten; dir/old.txt is not and must survive
    // inside the merged dir folder.
    putFile(target, QStringLiteral("file1"), "old");
    putFile(target, QStringLiteral("dir/old.txt"), "old");
    const LzhResult result = extractLzhArchive(fixturePath(QStringLiteral("lzh/libarchive_header2_lh5.lzh")), target);
    ASSERT_TRUE(result) << result.error.toStdString();
    // keep.txt and dir/old.txt keep their old bytes, while file1 now has the archive's size and
    // CRC.
    const Expected expected{{"keep.txt", describe("already here")}, {"dir/", ""}, {"dir/old.txt", describe("old")},
                            {"dir2/", ""}, {"file1", "60 e7a4"}, {"file2", "78 15d5"}};
    EXPECT_EQ(describeFolder(target), expected);
}

TEST_F(LzhExtract, TruncatedArchiveFailsAndChangesNothing)
{
    // The error text must contain this fixed Japanese wording, and the target must be untouched.
    const LzhResult result = extractLzhArchive(fixturePath(QStringLiteral("lzh/lhasa_regression_truncated.lzh")), target);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("壊れて"))) << result.error.toStdString();
    expectNothingChanged();
}

TEST_F(LzhExtract, CorruptDataFailsAndChangesNothing)
{
    const QString source = dir.filePath(QStringLiteral("source"));
    // The source folder and the damaged archive sit beside `data`, so they are declared as
    // expected parent entries.
    extraParentEntries = {QStringLiteral("bad.lzh"), QStringLiteral("source")};
    putFile(source, QStringLiteral("a.txt"), "first file, intact");
    // b.txt is 100000 bytes and follows a.txt, so the byte damaged 500 bytes before the end is
    // expected to fall in b.txt's data; the error check below relies on that.
    putFile(source, QStringLiteral("b.txt"), compressibleBytes(100000));
    const QString archive = dir.filePath(QStringLiteral("bad.lzh"));
    ASSERT_TRUE(writeLzhArchive(archive, source));
    QByteArray bytes = readFile(archive);
    // XOR with 0x55 changes the byte whatever its value was.
    bytes[bytes.size() - 500] = char(bytes[bytes.size() - 500] ^ 0x55);
    writeFile(archive, bytes);

    const LzhResult result = extractLzhArchive(archive, target);
    EXPECT_FALSE(result.ok);
    // a.txt decodes correctly, yet expectNothingChanged demands it was not written either, so
    // every entry must be checked before any is written.
    EXPECT_TRUE(result.error.contains(QStringLiteral("b.txt"))) << result.error.toStdString();
    expectNothingChanged();
}

TEST_F(LzhExtract, FolderWhereTheArchiveHasAFileIsAConflictFoundFirst)
{
    // A folder named file2 stands where the archive holds a file of that name.
    QDir().mkpath(QDir(target).filePath(QStringLiteral("file2")));
    const LzhResult result = extractLzhArchive(fixturePath(QStringLiteral("lzh/libarchive_header2_lh5.lzh")), target);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("file2"))) << result.error.toStdString();
    // file1 is not in the seeded target, so its absence shows the conflict was found before
    // extraction began.
    EXPECT_FALSE(QFile::exists(QDir(target).filePath(QStringLiteral("file1"))));
}

TEST_F(LzhExtract, EntriesReachingOutsideAreRefusedBeforeAnythingIsWritten)
{
    // Parent steps, POSIX roots, drive letters and rooted names, each written with both "/" and
    // "\" separators.
    const QStringList unsafeNames{
        QStringLiteral("../evil.txt"),       QStringLiteral("sub/../../evil.txt"),
        QStringLiteral("/tmp/evil.txt"),     QStringLiteral("C:/evil.txt"),
        QStringLiteral("..\\evil.txt"),      QStringLiteral("sub\\..\\..\\evil.txt"),
        QStringLiteral("C:\\evil.txt"),      QStringLiteral("\\evil.txt"),
    };
    extraParentEntries = {QStringLiteral("unsafe.lzh")};
    const QString archive = dir.filePath(QStringLiteral("unsafe.lzh"));
    // Each pass rewrites the archive with a harmless entry first. The unsafe name must be refused
    // before harmless.txt reaches the target.
    for (const QString& name : unsafeNames) {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        LzhWriter writer(file);
        ASSERT_TRUE(writer.addFile(QStringLiteral("harmless.txt"), "comes first", {}));
        ASSERT_TRUE(writer.addFile(name, "escaped", {}));
        ASSERT_TRUE(writer.finish());
        file.close();

        const LzhResult result = extractLzhArchive(archive, target);
        EXPECT_FALSE(result.ok) << name.toStdString();
        // The error must name the offending entry, and every name here ends in evil.txt.
        EXPECT_TRUE(result.error.contains(QStringLiteral("evil.txt"))) << result.error.toStdString();
        expectNothingChanged();
    }
    // The absolute case must not have written outside the temporary folder either.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil.txt")));
}

// LHMelt writes names from the root ("\subdir\..."): an absolute path, refused like any other.
TEST_F(LzhExtract, RootedNamesFromRealArchiveAreRefused)
{
    const LzhResult result = extractLzhArchive(fixturePath(QStringLiteral("lzh/lhasa_lhmelt16536_h0_subdir.lzh")), target);
    EXPECT_FALSE(result.ok);
    // The reported name carries "/" separators where the archive stored "\".
    EXPECT_TRUE(result.error.contains(QStringLiteral("/subdir/subdir2/hello.txt"))) << result.error.toStdString();
    expectNothingChanged();
}

TEST_F(LzhExtract, MissingOrForeignFileIsAClearError)
{
    // notes.txt is written beside `data` as a file that exists but is not an archive.
    extraParentEntries = {QStringLiteral("notes.txt")};
    writeFile(dir.filePath(QStringLiteral("notes.txt")), "not an archive at all");
    for (const QString& path : {dir.filePath(QStringLiteral("missing.lzh")), dir.filePath(QStringLiteral("notes.txt"))}) {
        const LzhResult result = extractLzhArchive(path, target);
        EXPECT_FALSE(result.ok);
        // Both errors must contain the full path that was given.
        EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
        expectNothingChanged();
    }
}

TEST(LzhEntryPath, KeepsRelativeNamesAndRefusesEscapes)
{
    // Backslashes become "/", "." and empty components are dropped, a trailing "/" is removed and
    // "." alone gives an empty path. Dots inside a name stay. Any ".." component, rooted or UNC
    // name, or drive prefix (even the drive-relative "c:x") gives nullopt.
    const QList<QPair<QString, std::optional<QString>>> cases{
        {"a/b.txt", "a/b.txt"},       {"a\\b.txt", "a/b.txt"},   {"./a//b/", "a/b"},
        {"dir/", "dir"},              {".", ""},                 {"a..b/c..", "a..b/c.."},
        {"..", std::nullopt},         {"a/../b", std::nullopt},  {"/etc/passwd", std::nullopt},
        {"\\\\server\\x", std::nullopt}, {"c:x", std::nullopt},  {"D:\\x", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(safeRelativePath(name), expected) << name.toStdString();
}

}  // namespace
}  // namespace quillery
