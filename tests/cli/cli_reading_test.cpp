#include "cli_runner.h"

#include <gtest/gtest.h>

using namespace quillery::test;

TEST(CliReading, PrintsOneReadingPerTextAndRefusesNone)
{
    CliRunner cli;
    const CliResult r = cli.run({"reading", "吾輩は猫である", "がっこう"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ\nｶﾞｯｺｳ\n"));
    // Digits, letters and blanks stay; a counter reads as after a number.
    const CliResult mixed = cli.run({"reading", "3月のライオン", "容疑者Xの献身", "ONE PIECE"});
    EXPECT_EQ(mixed.out, QStringLiteral("3ｶﾞﾂﾉﾗｲｵﾝ\nﾖｳｷﾞｼｬXﾉｹﾝｼﾝ\nONE PIECE\n"));
    EXPECT_EQ(cli.run({"reading"}).exitCode, 2);
}
