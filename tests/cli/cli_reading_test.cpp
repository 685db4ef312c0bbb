#include "cli_runner.h"

#include <gtest/gtest.h>

using namespace quillery::test;

TEST(CliReading, PrintsOneReadingPerTextAndRefusesNone)
{
    CliRunner cli;
    const CliResult r = cli.run({"reading", "吾輩は猫である", "がっこう"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ\nｶﾞｯｺｳ\n"));
    EXPECT_EQ(cli.run({"reading"}).exitCode, 2);
}
