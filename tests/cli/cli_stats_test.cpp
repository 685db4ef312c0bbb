/*
 * Checks the stats command on three volumes that share or differ in Author1 and carry pages,
 * prices, reading states and first-edition dates. The third volume has an unreadable page count
 * and no price. The tests read the CSV and JSON output for grouping by an item, counting authors
 * together, the skip options, grouping by month and sorting. They then check the usage errors,
 * which all exit 2.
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
class CliStatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = QDir(cli.home()).filePath("books");
        for (const QStringList& fields :
             {QStringList{"Author1=甲", "Author2=乙", "Page=120", "Price=1000", "Tax1=0", "Read=未読", "FirstY=2001",
                          "FirstM=3"},
              QStringList{"Author1=甲", "Page=80", "Price=500", "Tax1=0", "FirstY=1999", "FirstM=12"},
              QStringList{"Author1=丙", "Page=x", "Read=既読"}}) {
            QStringList args{"add"};
            for (const QString& f : fields)
                args << "--set" << f;
            ASSERT_EQ(run(args).exitCode, 0);
        }
    }
    CliResult run(const QStringList& args) { return cli.run(args, data); }
    CliRunner cli;
    QString data;
};
}  // namespace

TEST_F(CliStatsTest, GroupsWithTheWindowsOptions)
{
    const CliResult r = run({"stats", "Author1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 甲 sums its two volumes: 120 + 80 = 200 pages and 1000 + 500 = 1,500, quoted because of the
    // comma; 丙's page count "x" counts as 0.
    EXPECT_EQ(r.out, "集計項目,総冊数,ページ数,定価,購入価格\n"
                     "甲,2冊,200P,\"1,500円\",0円\n"
                     "丙,1冊,0P,0円,0円\n");

    // With --skip-unread the 120-page unread volume drops out, so 甲 keeps only the 80-page one and
    // 乙, which came only from that volume, never appears; mid(1) drops the header, and the last
    // empty string follows the final newline.
    const CliResult together = run({"stats", "6", "--authors-together", "--skip-unread", "--skip-empty"});
    EXPECT_EQ(together.out.split(u'\n').mid(1), QStringList({"甲,1冊,80P,500円,0円", "丙,1冊,0P,0円,0円", ""}));

    // Every month group has one volume, so the expectations also fix how the ties fall: 2001/03,
    // then 1999/12 with 80 pages, then the volume without a date.
    const CliResult byMonth = run({"stats", "FirstM", "--sort", "volumes:down", "--format", "json"});
    ASSERT_EQ(byMonth.exitCode, 0) << byMonth.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(byMonth.out.toUtf8()).object();
    EXPECT_EQ(json["caption"].toString(), "初版発行日－年月");
    const QJsonArray groups = json["groups"].toArray();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].toObject()["value"].toString(), "2001/03") << "dates are stored with two-digit months";
    EXPECT_EQ(groups[2].toObject()["value"].toString(), "");
    EXPECT_EQ(groups[1].toObject()["pages"].toInt(), 80);

    const CliResult sorted = run({"stats", "Author1", "--sort", "2"});
    EXPECT_TRUE(sorted.out.split(u'\n').value(1).startsWith("丙")) << sorted.out.toStdString();
}

TEST_F(CliStatsTest, UsageErrors)
{
    // No item, a title item, a sort column out of range, an unknown direction, an unknown format
    // and a second item are each refused with a message.
    const QList<QStringList> bad = {{"stats"}, {"stats", "Title"}, {"stats", "6", "--sort", "5"},
                                    {"stats", "6", "--sort", "pages:sideways"}, {"stats", "6", "--format", "xml"},
                                    {"stats", "6", "7"}};
    for (const QStringList& args : bad) {
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}
