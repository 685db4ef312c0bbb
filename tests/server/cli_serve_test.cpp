// quillery-cli serve as a user runs it: the address with its token comes
// first on standard output, the page answers there, and SIGTERM ends it
// with status 0.

#include "http_exchange.h"
#include "support/collection_file.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

// Runs the real command-line program against a temporary data folder holding one book, reads the
// first line it prints as its address, asks the server two questions there, then ends it with
// SIGTERM and checks how it stopped.
TEST(CliServe, PrintsTheAddressFirstServesAndStopsOnSigterm)
{
    QTemporaryDir home, data;
    // The book is stored under its thirteen-digit ISBN, while the lookup below asks with the
    // ten-digit code 4101010013; the test expects that code to count as owned.
    ASSERT_TRUE(writeCollectionFile(QDir(data.path()).filePath("BaseData.dat"),
                                    {lineWith({{Item::ISBN, "9784101010014"}, {Item::Title, "坊っちゃん"}})}));
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLERY_HOME", home.path());
    cli.setProcessEnvironment(env);
    const QString token = QStringLiteral("cli-serve-test-token-0123456789");
    // Port 0 leaves the choice of port to the server, so the test learns the port only from the
    // address the program prints.
    cli.start(QStringLiteral(QUILLERY_CLI_PATH),
              {"--data", data.path(), "serve", "--port", "0", "--bind", "127.0.0.1", "--token", token});
    ASSERT_TRUE(cli.waitForStarted(20000));
    // Waits for a whole line or for the process to end; if it ended, the line is empty and the
    // address checks below fail instead of hanging.
    ASSERT_TRUE(spinUntil([&] { return cli.canReadLine() || cli.state() == QProcess::NotRunning; }, 60000));
    const QString first = QString::fromUtf8(cli.readLine()).trimmed();
    const QUrl address(first);
    EXPECT_EQ(address.scheme(), "http");
    EXPECT_EQ(address.host(), "127.0.0.1");
    ASSERT_GT(address.port(), 0) << first.toStdString();
    EXPECT_EQ(address.path(), "/");
    EXPECT_EQ(QUrlQuery(address).queryItemValue("token"), token);

    const quint16 port = quint16(address.port());
    // The first visit carries the token in the query and is expected to be redirected with 303;
    // the lookup afterwards carries it as the quillery_token cookie instead.
    const HttpReply redirect = exchange(port, rawRequest("GET", "/?token=" + token.toLatin1()));
    EXPECT_EQ(redirect.status, 303);
    HttpReply owned;
    // The collection is read on a thread of its own after the start.
    spinUntil(
        [&] {
            owned = exchange(port, rawRequest("GET", "/api/owned?code=4101010013",
                                              {{"Cookie", "quillery_token=" + token.toLatin1()}}));
            // A 503 means the collection is not ready yet, so polling goes on; any other status
            // ends it, and a timeout surfaces as the status check below failing.
            return owned.status != 503;
        },
        30000);
    EXPECT_EQ(owned.status, 200);
    EXPECT_TRUE(owned.json()["owned"].toBool());

    // On Unix QProcess::terminate sends SIGTERM, which must end the server normally with exit code
    // 0.
    cli.terminate();
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("ポケット目録を終了しました"))) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(data.path()).filePath("Setting.ini")));  // it wrote nothing
}

TEST(CliServe, RefusesAMissingDataFolderAndBadOptions)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLERY_HOME", home.path());
    // Each case pairs arguments with the exit status expected: 1 for a data folder that does not
    // exist or a token that is too short, 2 for a port above 65535 or a bind value that is not an
    // address.
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"--data", QDir(home.path()).filePath("none"), "serve", "--token", "0123456789abcdefghij"}, 1},
        {{"--data", home.path(), "serve", "--port", "70000"}, 2},
        {{"--data", home.path(), "serve", "--bind", "my-host"}, 2},
        {{"--data", home.path(), "serve", "--port", "0", "--token", "short"}, 1},
    };
    for (const auto& c : cases) {
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QUILLERY_CLI_PATH), c.args);
        ASSERT_TRUE(cli.waitForFinished(60000)) << c.args.join(' ').toStdString();
        EXPECT_EQ(cli.exitCode(), c.status) << c.args.join(' ').toStdString();
        // A refusal prints nothing on standard output and explains itself on standard error.
        EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
        EXPECT_FALSE(cli.readAllStandardError().isEmpty());
    }
}
