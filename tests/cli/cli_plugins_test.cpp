// quillery-cli plugins and lookup, with the shipped openBD plug-in (and the
// NDL lookup) pointed at a local server that replays recorded answers.

#include "cli_runner.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Each test gets a home with the shipped openBD plug-in in DLL/, its ini pointing BaseUrl at the
// local server, and temp/Setting.ini set to Proxy=1. The server answers the one known ISBN with a
// recorded openBD record and other /v1/get requests with "[null]".
class CliPluginsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString dll = QDir(cli.home()).filePath(QStringLiteral("DLL/"));
        QDir().mkpath(dll);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/openbd_lookup.so"),
                                dll + QStringLiteral("openbd_lookup.so")));
        // server.url(QString()) is the server's root address.
        writeFile(dll + QStringLiteral("openbd_lookup.ini"), "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "\r\n");
        server.route(QStringLiteral("/v1/get?isbn=9784780802047"),
                     {200, readFile(fixturePath(QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json")))});
        server.route(QStringLiteral("/v1/get"), {200, "[null]"});
        // Direct connections, whatever proxy the environment names.
        QDir().mkpath(QDir(cli.home()).filePath(QStringLiteral("temp")));
        writeFile(QDir(cli.home()).filePath(QStringLiteral("temp/Setting.ini")), "[Proxy]\r\nProxy=1\r\n");
    }

    LocalHttpServer server;
    CliRunner cli;
};

}  // namespace

TEST_F(CliPluginsTest, PluginsListsTheRegistry)
{
    // The single installed plug-in is listed on one tab-separated line ending with its file name.
    const CliResult r = cli.run({QStringLiteral("plugins")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\tISBN検索 openBD 本\t1.0\t3\topenbd_lookup.so\n"));
    EXPECT_TRUE(server.requests().isEmpty());  // listing runs no plug-in
}

TEST_F(CliPluginsTest, LookupPrintsTheRecordFoundWithoutSavingIt)
{
    // The hyphenated code is asked for as its 13 digits, the route that answers.
    const CliResult r = cli.run({QStringLiteral("lookup"), QStringLiteral("978-4-7808-0204-7")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // JSON keys are item numbers: 1 ISBN, 2 title, 22 price. The record found is only printed; the
    // collection stays empty.
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject row = rows[0].toObject();
    EXPECT_EQ(row[QStringLiteral("1")].toString(), QStringLiteral("9784780802047"));
    EXPECT_EQ(row[QStringLiteral("2")].toString(), QStringLiteral("おにぎりレシピ101"));
    EXPECT_EQ(row[QStringLiteral("22")].toString(), QStringLiteral("1300"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("【ISBN検索 openBD 本】 にて検索")));
    EXPECT_EQ(cli.run({QStringLiteral("info")}).out.left(11), QStringLiteral("volumes: 0\n"));
}

TEST_F(CliPluginsTest, LookupFailures)
{
    // Not found: exit 1 and an empty JSON array. A plug-in named but absent also exits 1, as does
    // a code that is not an ISBN; no code at all is a usage error, exit 2.
    const CliResult none = cli.run({QStringLiteral("lookup"), QStringLiteral("9784000000000")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out.trimmed(), QStringLiteral("[]"));
    EXPECT_TRUE(none.err.contains(QStringLiteral("見つかりませんでした。")));

    const CliResult missing =
        cli.run({QStringLiteral("lookup"), QStringLiteral("9784780802047"), QStringLiteral("--plugin"), QStringLiteral("gone.so")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("DLLがありません。")));

    EXPECT_EQ(cli.run({QStringLiteral("lookup"), QStringLiteral("12345")}).exitCode, 1);
    EXPECT_EQ(cli.run({QStringLiteral("lookup")}).exitCode, 2);
}

TEST_F(CliPluginsTest, LookupSourcesTellWhichServiceFilledWhat)
{
    const QString dll = QDir(cli.home()).filePath(QStringLiteral("DLL/"));
    // Adds the NDL plug-in, its SRU path answering with a recorded XML record.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/ndl_lookup.so"), dll + QStringLiteral("ndl_lookup.so")));
    writeFile(dll + QStringLiteral("ndl_lookup.ini"), "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "\r\n");
    server.route(QStringLiteral("/api/sru"),
                 {200, readFile(fixturePath(QStringLiteral("ndl/sru_isbn_9784334779146_recordPacking_xml.xml")))});

    // --sources prints a header line per plug-in, in the order asked, then indented "item: value"
    // lines for what that plug-in supplied.
    const CliResult r = cli.run({QStringLiteral("lookup"), QStringLiteral("9784334779146"), QStringLiteral("--sources")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << r.out.toStdString();
    // A new data folder asks openBD first, then the NDL (the installed ones of the default list).
    EXPECT_EQ(lines[0], QStringLiteral("【ISBN検索 openBD 本】 見つかりませんでした。"));
    EXPECT_EQ(lines[1], QStringLiteral("【ISBN検索 NDL 本】 見つかりました。"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  タイトル: まよい道")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  タイトルカナ: ﾏﾖｲﾐﾁ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  初版発行日: 2019/10/**")));
    // The first lookup writes the plug-in list DownloadDll.dat into the data folder.
    EXPECT_TRUE(QFile::exists(QDir(cli.home()).filePath(QStringLiteral("data/DownloadDll.dat"))));

    // The same book again: openBD now knows it and fills the title; the NDL
    // adds only what openBD left empty.
    server.route(QStringLiteral("/v1/get?isbn=9784334779146"),
                 {200, "[{\"summary\": {\"isbn\": \"9784334779146\", \"title\": \"まよい道\"}}]"});
    const CliResult both = cli.run({QStringLiteral("lookup"), QStringLiteral("9784334779146"), QStringLiteral("--sources")});
    ASSERT_EQ(both.exitCode, 0) << both.err.toStdString();
    // The output is cut at the NDL header: before it lies openBD's whole block, after it only what
    // NDL added, which has no title because openBD already gave one.
    const QString ndlPart = both.out.section(QStringLiteral("【ISBN検索 NDL 本】"), 1);
    const QString openBdPart = both.out.section(QStringLiteral("【ISBN検索 NDL 本】"), 0, 0);
    EXPECT_EQ(openBdPart, QStringLiteral("【ISBN検索 openBD 本】 見つかりました。\n  ISBN: 9784334779146\n  タイトル: まよい道\n"))
        << both.out.toStdString();
    EXPECT_FALSE(ndlPart.contains(QStringLiteral("  タイトル: ")));
    EXPECT_TRUE(ndlPart.contains(QStringLiteral("  タイトルカナ: ﾏﾖｲﾐﾁ")));

    // An unknown code is found by neither plug-in, exit 1.
    const CliResult none = cli.run({QStringLiteral("lookup"), QStringLiteral("9784000000000"), QStringLiteral("--sources")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.contains(QStringLiteral("【ISBN検索 NDL 本】 見つかりませんでした。")));
}

// A restored archive writes DownloadDll.dat: a crafted one must not make the
// lookup load a library from anywhere but the plug-in folder.
TEST_F(CliPluginsTest, LookupLoadsNoPluginNamedOutsideThePluginFolder)
{
    // Two copies of a marker plug-in, which leaves a file of its own name plus ".loaded" when
    // loaded: one reached from DLL/ by a relative path into the data folder, one at an absolute
    // path elsewhere. The list names both before the openBD entry.
    const QDir home(cli.home());
    QDir().mkpath(home.filePath(QStringLiteral("data/evil")));
    const QString inData = home.filePath(QStringLiteral("data/evil/evil.so"));
    QTemporaryDir elsewhere;
    const QString absolute = elsewhere.filePath(QStringLiteral("evil.so"));
    for (const QString& copy : {inData, absolute})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_MARK_PLUGIN), copy));
    const QString list = home.filePath(QStringLiteral("data/DownloadDll.dat"));
    writeFile(list, utf16(QStringLiteral("Evil,DownlaodFunc,../data/evil/evil.so\r\n"
                                         "Abs,DownlaodFunc,%1\r\n"
                                         "\"ISBN検索 openBD 本\",DownlaodFunc,openbd_lookup.so\r\n")
                              .arg(absolute)));

    const CliResult r = cli.run({QStringLiteral("lookup"), QStringLiteral("9784780802047")});
    // The plug-in in DLL/ still runs, but the refused entries were errors:
    // the command does not report success.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // Neither copy was loaded, the error names the list file and each refused path, and a refused
    // entry prints no result header.
    EXPECT_FALSE(QFile::exists(inData + QStringLiteral(".loaded")));
    EXPECT_FALSE(QFile::exists(absolute + QStringLiteral(".loaded")));
    EXPECT_TRUE(r.err.contains(list)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("「../data/evil/evil.so」を使えない")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("「%1」を使えない").arg(absolute)));
    EXPECT_FALSE(r.err.contains(QStringLiteral("【Evil】")));

    // The mark itself works: named by a bare name inside DLL/, it is loaded.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_MARK_PLUGIN), home.filePath(QStringLiteral("DLL/mark.so"))));
    // Named by a bare name, the marker in DLL/ loads, so the absent .loaded files above do show
    // that nothing was loaded.
    writeFile(list, utf16(QStringLiteral("Mark,DownlaodFunc,mark.so\r\n")));
    cli.run({QStringLiteral("lookup"), QStringLiteral("9784780802047")});
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("DLL/mark.so.loaded"))));
}
