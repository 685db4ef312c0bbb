/*
 * Runs the built tool's preview and userpage commands against a data folder holding two volumes.
 * One volume has a title containing markup plus a volume number, and the other has only a title.
 * preview fills the detail template for one volume and prints it, after writing that template into
 * the program folder's temp directory. The tests then replace the template to check item markers,
 * --out and refusals. userpage fills the list file named in ItemListSet.ini for the chosen volumes
 * and leaves a backup beside it.
 */
#include "cli_runner.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {
class CliPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = QDir(cli.home()).filePath("books");
        // The markup in this title checks escaping: every later expectation shows it as &lt;b&gt;.
        ASSERT_EQ(run({"add", "--set", "Title=<b>星</b>", "--set", "Volume=2"}).exitCode, 0);
        ASSERT_EQ(run({"add", "--set", "Title=月"}).exitCode, 0);
    }
    CliResult run(const QStringList& args) { return cli.run(args, data); }
    CliRunner cli;
    QString data;
};
}  // namespace

TEST_F(CliPreviewTest, PrintsTheFilledTemplateAndWritesItFirst)
{
    const CliResult r = run({"preview", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("<td class=\"label\">タイトル</td><td>&lt;b&gt;星&lt;/b&gt;</td>"));
    // The template written before printing starts with the UTF-16 little-endian byte order mark.
    EXPECT_TRUE(readFile(QDir(cli.home()).filePath("temp/detailspreviewhtml.tpm")).startsWith("\xFF\xFE"));

    // preview uses the template it finds, so this one replaces the first; the second volume has no
    // Volume, so its marker fills with nothing.
    writeFile(QDir(cli.home()).filePath("temp/detailspreviewhtml.tpm"), utf16("[<!--Title-->][<!--Volume-->]"));
    EXPECT_EQ(run({"preview", "1"}).out, "[月][]");
    const QString out = QDir(cli.home()).filePath("page.html");
    // With --out the filled page goes to this file, and the next line shows it is stored as
    // UTF-16.
    ASSERT_EQ(run({"preview", "0", "--out", out}).exitCode, 0);
    EXPECT_EQ(readFile(out), utf16("[&lt;b&gt;星&lt;/b&gt;][2]"));

    // Only records 0 and 1 exist, so record 2 is refused with exit 1; leaving out the record
    // number is a usage error, exit 2.
    EXPECT_EQ(run({"preview", "2"}).exitCode, 1);
    EXPECT_EQ(run({"preview"}).exitCode, 2);
}

TEST_F(CliPreviewTest, UserPageListFileForChosenVolumes)
{
    EXPECT_EQ(run({"userpage", "0"}).exitCode, 1);  // the two files are not set
    const QString list = QDir(data).filePath("list.html");
    writeFile(list, "<ul><!--Start--><li><!--Title--></li><!--End--></ul>");
    writeFile(QDir(data).filePath("ItemListSet.ini"),
              utf16(QStringLiteral("[DetailsDetailsCustom]\r\nDetailsCustomPath=%1\r\nDetailsCustomListPath=%2\r\n")
                        .arg(QDir(data).filePath("index.html"), list)));
    const CliResult r = run({"userpage", "1", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Volumes come out in the order given, 1 then 0, repeating the part between the Start and End
    // markers, which are themselves dropped.
    EXPECT_EQ(readFile(list), utf16("<ul><li>月</li><li>&lt;b&gt;星&lt;/b&gt;</li></ul>"));
    EXPECT_TRUE(QFile::exists(list + "_bk"));
}
