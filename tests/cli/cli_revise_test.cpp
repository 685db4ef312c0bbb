// revise, exchange and sort run on a real data folder: what they leave in
// BaseData.dat, Undo.dat and Setting.ini.

#include "cli_runner.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Fixture with three volumes whose publisher, title and author values make the sort and exchange
// results easy to tell apart.
class CliReviseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = QDir(cli.home()).filePath("books");
        // Three volumes: publisher, title, authors and a first-edition date.
        const char* volumes[][5] = {{"P2", "b", "A0", "B0", "1999"},
                                    {"P1", "b", "A1", "B1", "2001"},
                                    {"P1", "a", "A2", "B2", "2002"}};
        // Every volume also gets FirstM=1 and FirstD=2, so volume 0's first-edition date lists as
        // 1999/01/02.
        for (const auto& v : volumes)
            ASSERT_EQ(run({"add", "--set", QStringLiteral("Publication=%1").arg(v[0]), "--set",
                           QStringLiteral("Title=%1").arg(v[1]), "--set", QStringLiteral("Author1=%1").arg(v[2]),
                           "--set", QStringLiteral("Author2=%1").arg(v[3]), "--set",
                           QStringLiteral("FirstY=%1").arg(v[4]), "--set", "FirstM=1", "--set", "FirstD=2"})
                          .exitCode,
                      0);
    }
    CliResult run(const QStringList& args) { return cli.run(args, data); }
    // The items of every volume, TAB-separated, one line per volume.
    QString listed(const QString& items) { return run({"list", "--items", items}).out; }
    // Path of a file inside the data folder.
    QString file(const QString& name) const { return QDir(data).filePath(name); }

    CliRunner cli;
    QString data;
};

}  // namespace

TEST_F(CliReviseTest, ReviseSetsTheItemOfTheChosenVolumesAfterASnapshot)
{
    const QByteArray before = readFile(file("BaseData.dat"));
    // Only records 0 and 2 take the value; record 1 keeps an empty Series, as the middle empty
    // line of the listing shows.
    CliResult r = run({"revise", "--item", "Series", "--value", "上,下", "--records", "0,2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "お知らせ: 完了しました\n");
    EXPECT_EQ(listed("15"), "上,下\n\n上,下\n");
    // Undo.dat holds exactly the BaseData.dat bytes from before the revision, so the snapshot is
    // taken before the change is written.
    EXPECT_EQ(readFile(file("Undo.dat")), before);

    // A full date given to the year item sets the whole date: item 26 then lists 2000/01/01 for
    // every volume.
    r = run({"revise", "--item", "FirstY", "--value", "2000/01/01", "--all"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(listed("26"), "2000/01/01\n2000/01/01\n2000/01/01\n");

    // An empty value clears the item on every volume.
    r = run({"revise", "--item", "Series", "--value", "", "--all"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(listed("15"), "\n\n\n");
}

TEST_F(CliReviseTest, ExchangeSwapsItemsAndWholeDates)
{
    // Only record 1 gets an edition date, so the date exchange below has a filled side to move.
    ASSERT_EQ(run({"revise", "--item", "EditionY", "--value", "2010/10/10", "--records", "1"}).exitCode, 0);
    CliResult r = run({"exchange", "--items", "Author1,Author2", "--records", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Items can also be named by number; 26 and 30 swap as whole dates, so record 1 ends with
    // 2010/10/10 under 26 and 2001/01/02 under 30.
    r = run({"exchange", "--items", "26,30", "--records", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(listed("6,8,26,30"),
              "A0\tB0\t1999/01/02\t\n"
              "B1\tA1\t2010/10/10\t2001/01/02\n"
              "A2\tB2\t2002/01/02\t\n");
}

TEST_F(CliReviseTest, SortRewritesTheFileAndStoresTheKeys)
{
    // Publication ascending, then Title descending, gives P1 b, P1 a, P2 b.
    CliResult r = run({"sort", "Publication", "Title:down"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "sorted: 3\n");
    EXPECT_EQ(listed("13,2,6"), "P1\tb\tA1\nP1\ta\tA2\nP2\tb\tA0\n");
    const QString settings = decodeText(readFile(file("Setting.ini")));
    // The keys are stored by item number with a direction flag: Publication is 13 with flag 1,
    // Title:down is 2 with flag 0, and the unused third slot is written as 0 with 1.
    EXPECT_TRUE(settings.contains("[DataSort]\r\n1=13\r\nsort1=1\r\n2=2\r\nsort2=0\r\n3=0\r\nsort3=1\r\n"))
        << settings.toStdString();
    // No key: the present order, written again.
    ASSERT_EQ(run({"sort"}).exitCode, 0);
    // Author1 shows that the order left by the previous sort is kept and written again.
    EXPECT_EQ(listed("6"), "A1\nA2\nA0\n");
}

TEST_F(CliReviseTest, UsageErrorsAndRefusals)
{
    // One refused run: its arguments, the expected exit code and a piece of text its standard
    // error must hold.
    struct Case {
        QStringList args;
        int exitCode;
        const char* errContains;
    };
    // Exit 2 marks usage errors found before any data is read; exit 1 marks refusals of record
    // numbers or values.
    const Case cases[] = {
        {{"revise", "--item", "Series", "--value", "x"}, 2, "--records"},
        {{"revise", "--item", "Series", "--value", "x", "--all", "--records", "1"}, 2, "--records"},
        {{"revise", "--item", "ISBN", "--value", "x", "--all"}, 2, "一括修正できません"},
        {{"revise", "--item", "FirstM", "--value", "1", "--all"}, 2, "一括修正できません"},
        {{"revise", "--item", "Series", "--value", "x", "--records", "1,x"}, 2, "--records"},
        {{"revise", "--item", "Series", "--value", "x", "--records", "7"}, 1, "レコード番号 7"},
        {{"revise", "--item", "FirstY", "--value", "2000/13/01", "--all"}, 1, "月は1～12の間で入力してください"},
        // Read by position, "2000/1/1" would store 2000/**/**: refused.
        {{"revise", "--item", "FirstY", "--value", "2000/1/1", "--all"}, 1, "日付「2000/1/1」を読み取れません"},
        {{"exchange", "--items", "Author1", "--all"}, 2, "2 つの項目"},
        {{"exchange", "--items", "FirstY,Title", "--all"}, 2, "日付は日付とだけ"},
        {{"sort", "Title:sideways"}, 2, "並べ替えのキーではありません"},
        {{"sort", "Memo"}, 2, "並べ替えのキーではありません"},
        {{"sort", "1", "2", "3", "4", "5", "6", "7"}, 2, "6 つまで"},
    };
    // Every case must leave BaseData.dat byte for byte as it was.
    const QByteArray before = readFile(file("BaseData.dat"));
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errContains))) << r.err.toStdString();
        // No refused run may print the completion notice.
        EXPECT_FALSE(r.err.contains(QStringLiteral("完了しました"))) << c.args.join(' ').toStdString();
    }
    EXPECT_EQ(readFile(file("BaseData.dat")), before);
}
