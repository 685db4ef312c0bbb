/*
 * Checks the tree command, which prints category nodes indented two blanks per level, each
 * followed by the number of titles under it, or the same nodes as JSON. The fixture adds four
 * volumes and writes a Kategorie.dat holding two definitions: publisher then kind, and kind alone.
 * The tests choose a definition with --category or through TreeCaption in Setting.ini, read user
 * categories from UK.dat and UKNO.dat, and check the refused categories and options.
 */
#include "cli_runner.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {
class CliTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = QDir(cli.home()).filePath("books");
        // Two volumes of one title and one of another under 小説; one volume
        // without a kind.
        for (const QStringList& fields : {QStringList{"Title=星", "Kind=小説", "Publication=甲"},
                                          QStringList{"Title=星", "Kind=小説", "Publication=乙"},
                                          QStringList{"Title=月", "Kind=小説", "Publication=甲"},
                                          QStringList{"Title=空", "Publication=甲"}}) {
            QStringList args{"add"};
            for (const QString& f : fields)
                args << "--set" << f;
            ASSERT_EQ(run(args).exitCode, 0);
        }
        // Each line is a name followed by five level items; blank fields are unused levels.
        writeFile(QDir(data).filePath("Kategorie.dat"), utf16("発行所別,13,12,,,\r\n分類別,12,,,,\r\n"));
    }
    CliResult run(const QStringList& args) { return cli.run(args, data); }
    CliRunner cli;
    QString data;
};
}  // namespace

TEST_F(CliTreeTest, PrintsNodesIndentedWithTheirTitleRows)
{
    // Category 0 is the first definition; 甲 counts 星, 月 and 空, but only 星 and 月 have the kind 小説.
    const CliResult r = run({"tree", "--category", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The publisher is a title identity item: 星 of 甲 and 星 of 乙 are two titles.
    EXPECT_EQ(r.out, "乙\t1\n  小説\t1\n甲\t3\n  小説\t2\n");

    // The default category groups by kind alone: 空 falls under the empty caption, and the three
    // titles of kind 小説 under 小説.
    const CliResult byDefault = run({"tree", "--category", "100"});
    EXPECT_EQ(byDefault.out, "\t1\n小説\t3\n");
}

TEST_F(CliTreeTest, StoredChooserEntryAndJson)
{
    // Entry 1 of the chooser is the second definition, kind alone, so the output matches the
    // default category.
    writeFile(QDir(data).filePath("Setting.ini"), utf16("[Main Setting]\r\nTreeCaption=1\r\n"));
    EXPECT_EQ(run({"tree"}).out, "\t1\n小説\t3\n");

    const CliResult json = run({"tree", "--format", "json"});
    const QJsonArray roots = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(roots.size(), 2);
    EXPECT_EQ(roots[1].toObject()["caption"].toString(), "小説");
    // item is the level's item number and titles the count shown in the text output.
    EXPECT_EQ(roots[1].toObject()["item"].toInt(), 12);
    EXPECT_EQ(roots[1].toObject()["titles"].toInt(), 3);

    // The user categories entry: without UK.dat only the root, which holds
    // every volume; nothing is written.
    writeFile(QDir(data).filePath("Setting.ini"), utf16("[Main Setting]\r\nTreeCaption=2\r\n"));
    const CliResult user = run({"tree"});
    EXPECT_EQ(user.exitCode, 0);
    EXPECT_EQ(user.out, "Quillery\t4\n");
    EXPECT_FALSE(QFile::exists(QDir(data).filePath("UK.dat")));
}

TEST_F(CliTreeTest, UserCategoriesShowTheFoldersWithTheirTitles)
{
    // Record 2 is put in user category 1, the 本棚 folder listed in UKNO.dat.
    ASSERT_EQ(run({"edit", "2", "--set", "UKNO=1"}).exitCode, 0);
    writeFile(QDir(data).filePath("UK.dat"),
              R"({"format":"quillery-user-categories","version":1,"folders":[{"caption":"Quillery","image":15,)"
              R"("selectedImage":15,"children":[{"caption":"本棚","image":43,"selectedImage":35,"children":[]}]}]})");
    writeFile(QDir(data).filePath("UKNO.dat"), utf16("0\r\n1\r\n"));
    const CliResult r = run({"tree", "--category", "101"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Quillery\t3\n  本棚\t1\n");
    const QJsonArray roots = QJsonDocument::fromJson(run({"tree", "--category", "101", "--format", "json"}).out.toUtf8()).array();
    EXPECT_EQ(roots[0].toObject()["item"].toInt(), 41);

    // Numbers that do not fit the folders: the error names the file.
    writeFile(QDir(data).filePath("UKNO.dat"), utf16("0\r\n"));
    const CliResult bad = run({"tree", "--category", "101"});
    EXPECT_TRUE(bad.err.contains("ユーザーカテゴリーファイルが不正です")) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains("UKNO.dat"));
}

TEST_F(CliTreeTest, RefusesUnknownCategoriesAndOptions)
{
    // A code with no definition exits 1; a code that is not a number is a usage error.
    EXPECT_EQ(run({"tree", "--category", "5"}).exitCode, 1);
    EXPECT_EQ(run({"tree", "--category", "x"}).exitCode, 2);
    EXPECT_EQ(run({"tree", "--format", "xml"}).exitCode, 2);
}
