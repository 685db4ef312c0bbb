/*
 * Tests the import, backup and restore commands. Each test gets a fresh home whose in.csv holds
 * three record lines in UTF-16LE with a byte-order mark; the first and third share ISBN "4-1", so
 * duplicate checking on item 1 finds one duplicate. run() defaults to the fixture's "books" data
 * folder, and file() places backups and other folders under the home.
 */
#include "cli_runner.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// A record line of 71 fields: ISBN in field 0, title in field 1, the rest empty, joined by 70
// commas.
QString recordFileLine(const QString& isbn, const QString& title)
{
    QStringList fields(71);
    fields[0] = isbn;
    fields[1] = title;
    return fields.join(u',');
}

class CliExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = QDir(cli.home()).filePath("books");
        importFile = QDir(cli.home()).filePath("in.csv");
        writeFile(importFile, encodeUtf16LeWithBom(recordFileLine("4-1", "一") + "\r\n" + recordFileLine("42", "二")
                                                   + "\r\n" + recordFileLine("4-1", "三") + "\r\n"));
    }
    CliResult run(const QStringList& args, const QString& folder = {})
    {
        return cli.run(args, folder.isEmpty() ? data : folder);
    }
    QString file(const QString& name) const { return QDir(cli.home()).filePath(name); }
    CliRunner cli;
    QString data;
    QString importFile;
};

TEST_F(CliExchangeTest, ImportCountsAddedAndOverwrittenVolumes)
{
    // Item 1 is the ISBN: the third line repeats the first and is skipped. On the second run both
    // stored codes match, so all three lines overwrite; with --no-check all three are added,
    // giving 2 + 3 = 5 volumes.
    CliResult r = run({"import", importFile, "--keys", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "added: 2\noverwritten: 0\nskipped: 1\n");
    r = run({"import", importFile, "--keys", "1", "--overwrite"});
    EXPECT_EQ(r.out, "added: 0\noverwritten: 3\nskipped: 0\n");
    r = run({"import", importFile, "--no-check"});
    EXPECT_EQ(r.out, "added: 3\noverwritten: 0\nskipped: 0\n");
    EXPECT_EQ(run({"info"}).out.section(u'\n', 0, 0), "volumes: 5");
}

TEST_F(CliExchangeTest, ImportTakesTheStoredSettingsWithoutChangingThem)
{
    const QString settings = QDir(data).filePath("Setting.ini");
    QDir().mkpath(data);
    // Check=0 in the stored settings turns checking off, so a plain import adds all three; --check
    // with no key items counts every line as a duplicate. Neither run writes its options back to
    // the file.
    writeFile(settings, utf16("[Inport]\r\nCheck=0\r\n"));
    const QByteArray before = readFile(settings);
    EXPECT_EQ(run({"import", importFile}).out, "added: 3\noverwritten: 0\nskipped: 0\n");
    EXPECT_EQ(run({"import", importFile, "--check", "--keys", "none"}).out, "added: 0\noverwritten: 0\nskipped: 3\n");
    EXPECT_EQ(readFile(settings), before);
}

TEST_F(CliExchangeTest, ImportErrorsAndUsage)
{
    const struct {
        QStringList args;
        int exitCode;
        const char* errPart;
    } cases[] = {
        {{"import"}, 2, "FILE を 1 つだけ"},
        {{"import", "x.csv", "--keys", "3"}, 2, "--keys"},
        {{"import", "x.csv", "--check", "--no-check"}, 2, "同時に指定できません"},
        {{"import", "backup.LZH"}, 2, "restore"},
        {{"import", "missing.csv"}, 1, "ファイルが見つかりません"},
        {{"backup", "x.txt"}, 2, "--type"},
        {{"backup", "x.csv", "--type", "zip"}, 2, "--type"},
        {{"restore", "missing.lzh"}, 1, "ファイルが見つかりません"},
    };
    // Exit 2 for command-line faults found before any file is read, 1 when the named file is
    // missing; an .LZH name is pointed at restore.
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errPart))) << r.err.toStdString();
    }
    EXPECT_EQ(run({"import", "--help"}).exitCode, 0);
    EXPECT_TRUE(run({"backup", "--help"}).out.contains("lzh|qlx|sjis|unicode|utf8"));
}

TEST_F(CliExchangeTest, FailingLineIsNamedAndWhatCameBeforeIsKept)
{
    // A UTF-8 file without BOM whose second line has too few fields: the message counts lines from
    // 1, the first line stays added and the counts are still printed with exit 1.
    writeFile(importFile, QStringLiteral("%1\r\nshort,line\r\n").arg(recordFileLine("1", "a")).toUtf8());
    const CliResult r = run({"import", importFile});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("2番目のデータを確認してください")) << r.err.toStdString();
    EXPECT_EQ(r.out, "added: 1\noverwritten: 0\nskipped: 0\n");
}

TEST_F(CliExchangeTest, BackupThenRestoreIntoAnotherFolderGivesTheSameCollection)
{
    ASSERT_EQ(run({"import", importFile, "--no-check"}).exitCode, 0);
    const CliResult saved = run({"backup", file("full.lzh")});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.err.contains("保存しました"));

    const QString other = file("other");
    // Restoring into a new folder reproduces the collection file byte for byte.
    const CliResult restored = run({"restore", file("full.lzh")}, other);
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains("volumes: 3"));
    const QByteArray original = readFile(QDir(data).filePath("BaseData.dat"));
    EXPECT_FALSE(original.isEmpty());
    EXPECT_EQ(readFile(QDir(other).filePath("BaseData.dat")), original);

    // Every backup type succeeds; the qlx and unicode copies equal the collection file byte for
    // byte.
    for (const char* type : {"qlx", "sjis", "unicode", "utf8"}) {
        const CliResult r = run({"backup", file(QStringLiteral("copy.%1").arg(type)), "--type", type});
        EXPECT_EQ(r.exitCode, 0) << type << r.err.toStdString();
    }
    EXPECT_EQ(readFile(file("copy.qlx")), original);
    EXPECT_EQ(readFile(file("copy.unicode")), original);
}

}  // namespace
