/*
 * Checks the search command on four volumes. Two share a title but spell their codes differently
 * and have different prices and schedule dates. A third has a full-width title and an author, and
 * the fourth has no code. found runs search listing Title and Volume and turns each tab-separated
 * row into a space-separated string for comparison. The tests cover the summary on standard error,
 * the criteria options, codes read from a file, JSON output and refused options.
 */
#include "cli_runner.h"
#include "support/test_support.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {
class CliSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = QDir(cli.home()).filePath("books");
        for (const QStringList& fields :
             {QStringList{"ISBN=9784000000002", "Title=伝説", "Volume=2", "Kind=小説", "Purachase=購入", "Price=1000",
                          "Tax1=税込", "ScheduleY=2010", "ScheduleM=04", "ScheduleD=01"},
              QStringList{"ISBN=978-4-00-000000-1", "Title=伝説", "Volume=1", "Kind=小説", "Purachase=購入",
                          "Price=500", "Tax1=税込", "ScheduleY=2012", "ScheduleM=**", "ScheduleD=**"},
              QStringList{"ISBN=9784000000003", "Title=ＡＢＣ", "Volume=9", "Author1=山田 太郎", "Kind=漫画"},
              QStringList{"Title=abc", "Volume=9", "Kind=漫画"}}) {
            QStringList args{"add"};
            for (const QString& f : fields)
                args << "--set" << f;
            ASSERT_EQ(run(args).exitCode, 0);
        }
    }
    CliResult run(const QStringList& args) { return cli.run(args, data); }
    // Fails the test on a nonzero exit but still returns whatever rows were printed.
    QStringList found(const QStringList& args)
    {
        const CliResult r = run(QStringList{"search", "--items", "Title,Volume"} + args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // SkipEmptyParts drops the empty piece after the final newline.
        QStringList rows = r.out.split(u'\n', Qt::SkipEmptyParts);
        for (QString& row : rows)
            row.replace(u'\t', u' ');
        return rows;
    }
    CliRunner cli;
    QString data;
};
}  // namespace

TEST_F(CliSearchTest, DetailedCriteriaInTheFindOrder)
{
    const CliResult all = run({"search"});
    ASSERT_EQ(all.exitCode, 0);
    // Four volumes, and the total is 1,500 because only the two 伝説 volumes carry prices: 1000 +
    // 500.
    EXPECT_EQ(all.err, "【検索結果】　4冊　1,500円\n");
    // The find order sorts by the code: the volume without one comes first.
    EXPECT_EQ(found({}), (QStringList{"abc 9", "伝説 1", "伝説 2", "ＡＢＣ 9"}));
    // --title ABC matches only the half-width abc, not the full-width ＡＢＣ.
    EXPECT_EQ(found({"--title", "ABC"}), QStringList{"abc 9"});
    // The author given without the blank still matches 山田 太郎.
    EXPECT_EQ(found({"--author", "山田太郎"}), QStringList{"ＡＢＣ 9"});
    // Both blank-separated keywords must match, and 税込 is found in Tax1, not in the title.
    EXPECT_EQ(found({"--kind", "小説", "--keywords", "伝説 税込"}), (QStringList{"伝説 1", "伝説 2"}));
    // --or joins the title and kind criteria, so abc and both 小説 volumes are found.
    EXPECT_EQ(found({"--title", "abc", "--kind", "小説", "--or"}), (QStringList{"abc 9", "伝説 1", "伝説 2"}));
    EXPECT_EQ(found({"--date", "ScheduleY", "--from", "2012"}), QStringList{"伝説 1"});
    // The date item is named by number here; only the 2012 schedule falls inside the range.
    EXPECT_EQ(found({"--date", "33", "--from", "2011/01/01", "--to", "2012/12/31"}), QStringList{"伝説 1"});
    // An impossible from-date does not narrow the result: both dated volumes come back.
    EXPECT_EQ(found({"--date", "33", "--from", "2011/02/30"}), (QStringList{"伝説 1", "伝説 2"}));
}

TEST_F(CliSearchTest, CodesFromAFileInLineOrderBeforeTheSort)
{
    const QString list = QDir(cli.home()).filePath("codes.txt");
    // Four lines give four rows: a hyphenated code, a duplicate and a blank line, which stands for
    // the volume without a code.
    writeFile(list, utf16("9784000000001\r\n978-4-00-000000-2\r\n\r\n9784000000001\r\n"));
    const CliResult r = run({"search", "--codes", list, "--items", "Title,Volume,ISBN", "--format", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The duplicated 500 volume is counted twice: 500 + 1000 + 500 = 2,000.
    EXPECT_EQ(r.err, "【検索結果】　4冊　2,000円\n");
    // JSON rows are keyed by item number: "1" holds the code and "2" the title.
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toObject()["2"].toString(), "abc");  // the blank line: the volume without a code
    EXPECT_EQ(rows[1].toObject()["1"].toString(), "978-4-00-000000-1");
    EXPECT_EQ(rows[2].toObject()["1"].toString(), "978-4-00-000000-1");
}

TEST_F(CliSearchTest, RefusesWhatItCannotUse)
{
    // A non-date item for --date, --from without --date and an unknown format are usage errors; a
    // missing codes file exits 1 and names the file.
    EXPECT_EQ(run({"search", "--date", "Title"}).exitCode, 2);
    EXPECT_EQ(run({"search", "--from", "2010"}).exitCode, 2);
    EXPECT_EQ(run({"search", "--format", "csv"}).exitCode, 2);
    const CliResult missing = run({"search", "--codes", QDir(cli.home()).filePath("none.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.txt")) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains("ファイルが見つかりません")) << missing.err.toStdString();
}
