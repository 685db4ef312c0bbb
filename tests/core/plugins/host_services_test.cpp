// The host services as a plug-in calls them: through the exported C
// functions, from a worker the host runs, against a local HTTP server.

#include "app/program_version.h"
#include "app/stop_flag.h"
#include "collection/item_numbers.h"
#include "io/text_codec.h"
#include "plugins/http_download.h"
#include "plugins/lookup_state.h"
#include "plugins/service_report.h"
#include "plugin_test_support.h"
#include "recording_plugin_window.h"
#include "support/local_http_server.h"

#include <QFileInfo>
#include <thread>

using namespace quillery;
using namespace quillery::test;

namespace {

class HostServicesTest : public ::testing::Test {
protected:
    // Installs the probe plug-in and clears the flags and the pending code that are shared across
    // the process. It also gives the shared services a direct connection and an empty plug-in
    // registry, so nothing carries over between tests.
    void SetUp() override
    {
        folders.install(QStringLiteral("probe_lookup"), QStringLiteral("probe.so"));
        processStopFlag().clear();
        processShopMessageFlag().clear();
        processPendingCode().clear();
        ProxySet direct;
        direct.Proxy = true;  // on without an address: direct, whatever the environment says
        pluginServices().setProxy(direct);
        pluginServices().setRegistry(PluginRegistry());
    }
    void TearDown() override { processStopFlag().clear(); }

    // Runs the probe plug-in with one service request per line and returns
    // what it wrote to the exchange file.
    QByteArray call(const QString& requests)
    {
        // The worker's success is checked without aborting, so a failed run still returns whatever
        // the exchange file holds.
        EXPECT_TRUE(RunPluginWorker(folders.plugins + QStringLiteral("probe.so"), QStringLiteral("ProbeWorker"),
                                    requests + u'\n', {folders.data, folders.exchange}, messages));
        return readFile(folders.exchange);
    }
    QString file(const QString& name) const { return folders.root.filePath(name); }

    PluginFolders folders;
    RecordingMessages messages;
    RecordingPluginWindow window;
    LocalHttpServer server;
    // A local port with nothing listening on it, so any fetch of this address fails to connect.
    const QString closedAddress = QStringLiteral("http://127.0.0.1:%1/").arg(unusedLocalPort());
};

}  // namespace

TEST_F(HostServicesTest, CodeChecksNormaliseAndTakeTheFirstMatchingBulkLine)
{
    window.bulk = {QStringLiteral("b00abc"), QStringLiteral("9784062630863"), QStringLiteral("B00ABC"),
                   QStringLiteral("9784062630863")};
    // "isbn 12345" fails the check and answers "(null)". "asin" turns the ISBN-13 into its
    // ten-digit form: 406263086 weighted 10 down to 2 sums to 189, 189 mod 11 is 2, and 11 − 2
    // gives check digit 9.
    EXPECT_EQ(call(QStringLiteral("isbn B00ABC\nisbn 12345\njan 4901234567894\nasin 9784062630863")),
              QByteArray("B00ABC\n(null)\n4901234567894\n4062630869\n"));
    // Letter case is ignored; only the first of two equal lines goes.
    EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("B00ABC"), QStringLiteral("9784062630863")}));
    // The last check ("asin 9784...") took its code off the list.
    EXPECT_EQ(processPendingCode().value(), QStringLiteral("9784062630863"));
    // The report collects what the next call's checks and downloads did, until takeServiceReport
    // hands it over.
    beginServiceReport();
    call(QStringLiteral("isbn 12345"));
    EXPECT_TRUE(processPendingCode().value().isEmpty());  // a failed check clears it too
    EXPECT_TRUE(takeServiceReport().onlyRefusedCodes());  // the lookup tells it as not valid
}

TEST_F(HostServicesTest, FailedConnectionPutsThePendingCodeBackAndSetsStop)
{
    server.route(QStringLiteral("/ok"), {200, "fine"});
    window.bulk = {QStringLiteral("9784062630863"), QStringLiteral("9784780802047")};
    // The check takes the code off the list and leaves it pending. A successful connect answers 1
    // and keeps the code off the list.
    EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nconnect ") + server.url(QStringLiteral("/ok"))), "9784062630863\n1\n");
    EXPECT_EQ(window.bulk, QStringList{QStringLiteral("9784780802047")});
    EXPECT_FALSE(processStopFlag().isSet());

    window.bulk = {QStringLiteral("9784062630863"), QStringLiteral("9784780802047")};
    // The failed connect answers 0, puts the pending code back at the end of the list, clears the
    // pending code and sets stop.
    EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nconnect ") + closedAddress), "9784062630863\n0\n");
    EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("9784780802047"), QStringLiteral("9784062630863")}));
    EXPECT_TRUE(processStopFlag().isSet());
    EXPECT_TRUE(processPendingCode().value().isEmpty());
}

TEST_F(HostServicesTest, TooManyRequestsIsANetworkFailure)
{
    server.route(QStringLiteral("/busy"), {429, "slow down"});
    window.bulk = {QStringLiteral("9784062630863")};
    EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nconnect ") + server.url(QStringLiteral("/busy"))),
              "9784062630863\n0\n");
    // The code comes back at the end of a list that held only it, so the list looks unchanged.
    EXPECT_EQ(window.bulk, QStringList{QStringLiteral("9784062630863")});
    EXPECT_TRUE(processStopFlag().isSet());
}

TEST_F(HostServicesTest, BufferDownloadGivesTheFirst255BytesOrLeavesTheBufferAlone)
{
    QByteArray longBody;
    for (int i = 0; i < 1000; ++i)
        longBody.append(char('a' + i % 26));
    server.route(QStringLiteral("/long"), {200, longBody});
    server.route(QStringLiteral("/zero"), {200, QByteArray("ab\0cd", 5)});
    // Only the first 255 bytes of the 1000-byte body reach the plug-in's buffer.
    EXPECT_EQ(call(QStringLiteral("head ") + server.url(QStringLiteral("/long"))), longBody.left(255) + '\n');
    // The copy ends at the NUL byte, so "ab\0cd" arrives as "ab".
    EXPECT_EQ(call(QStringLiteral("head ") + server.url(QStringLiteral("/zero"))), QByteArray("ab\n"));
    // A failed fetch leaves the probe's buffer holding what it held before.
    EXPECT_EQ(call(QStringLiteral("head ") + closedAddress), QByteArray("untouched\n"));
    EXPECT_TRUE(processStopFlag().isSet());
}

TEST_F(HostServicesTest, FileDownloads)
{
    server.route(QStringLiteral("/cover.jpg"), {200, QByteArray("\xFF\xD8jpeg\0bytes", 12)});
    const QString target = file(QStringLiteral("cover.jpg"));
    EXPECT_EQ(call(QStringLiteral("binary %1 %2").arg(target, server.url(QStringLiteral("/cover.jpg")))), "1\n");
    // The file receives the raw body, including the NUL byte.
    EXPECT_EQ(readFile(target), QByteArray("\xFF\xD8jpeg\0bytes", 12));
    EXPECT_FALSE(processStopFlag().isSet());

    // An address that fails: an empty file, success reported, stop set, and
    // the code of the last check back at the end of the bulk list.
    window.bulk = {QStringLiteral("9784062630863"), QStringLiteral("9784780802047")};
    EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nflag %1 %2").arg(target, closedAddress)), "9784062630863\n1\n");
    EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("9784780802047"), QStringLiteral("9784062630863")}));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_TRUE(processStopFlag().isSet());

    processStopFlag().clear();
    // "get" writes no answer of its own, so the probe writes "done" once it returns.
    EXPECT_EQ(call(QStringLiteral("get %1 %2").arg(target, server.url(QStringLiteral("/cover.jpg")))), "done\n");
    EXPECT_EQ(QFileInfo(target).size(), 12);
}

TEST_F(HostServicesTest, RequestsNameQuillery)
{
    server.route(QStringLiteral("/ok"), {200, "fine"});
    call(QStringLiteral("connect ") + server.url(QStringLiteral("/ok")));
    ASSERT_EQ(server.requests().size(), 1);
    // The agent names the program and its version, with a space after them before the rest of the
    // header.
    EXPECT_TRUE(server.requests()[0].contains("\r\nUser-Agent: Quillery/" + kProgramVersion.toLatin1() + ' '));
}

TEST_F(HostServicesTest, StopEndsARunningTransfer)
{
    // The route sends the first 100 bytes and then stalls. The stop flag is set after 300 ms,
    // which ends the transfer.
    server.route(QStringLiteral("/stall"), {200, QByteArray(4000, 'x'), 100});
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        processStopFlag().set();
    });
    QByteArray received;
    // Called directly with the services' proxy, so the result can be checked for both Failed and
    // stopped().
    const HttpResult r = httpGet(pluginServices().proxy(), server.url(QStringLiteral("/stall")), [&](QByteArrayView c) {
        received.append(c);
        return true;
    });
    stopper.join();
    EXPECT_EQ(r.outcome, HttpOutcome::Failed);
    EXPECT_TRUE(r.stopped());
    EXPECT_EQ(received, QByteArray(100, 'x'));
}

TEST_F(HostServicesTest, AnAnswerCutShortOrStalledIsANetworkFailure)
{
    // A 500 ms time-out keeps the stalled cases short. The default is put back after the loop.
    setHttpTimeout(std::chrono::milliseconds(500));
    const QByteArray answer = "[{\"summary\":{\"isbn\":\"9784062630863\"}}]";
    const struct {
        const char* path;
        HttpRoute route;
        FailureCause cause;
    } cases[] = {
        {"/stalled", {200, answer, 0}, FailureCause::TimedOut},
        {"/stalled-in-body", {200, answer, 8}, FailureCause::TimedOut},
        {"/short", {200, answer, -1, 0, 8}, FailureCause::CutShort},
        {"/chunks-cut", {200, answer, -1, 0, 20, true}, FailureCause::CutShort},
    };
    const QString target = file(QStringLiteral("answer.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        processStopFlag().clear();
        server.route(QString::fromLatin1(c.path), c.route);
        const QString url = server.url(QString::fromLatin1(c.path));
        window.bulk = {QStringLiteral("9784062630863"), QStringLiteral("9784780802047")};
        // Not "nothing found": an empty file, the stop flag, the code back at
        // the end of the list, and the cause for the lookup to tell.
        beginServiceReport();
        EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nbinary %1 %2").arg(target, url)), "9784062630863\n1\n");
        const ServiceReport report = takeServiceReport();
        EXPECT_EQ(QFileInfo(target).size(), 0);
        EXPECT_TRUE(processStopFlag().isSet());
        EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("9784780802047"), QStringLiteral("9784062630863")}));
        ASSERT_TRUE(report.failure);
        EXPECT_EQ(report.failure->cause, c.cause);
        // The check accepted the code and did not refuse it, so the lookup reports a network
        // failure rather than an invalid code.
        EXPECT_TRUE(report.codeAccepted && !report.codeRefused);

        // The other services fail alike: no head, no connection.
        processStopFlag().clear();
        // With the same address, head leaves the buffer untouched and connect answers 0.
        EXPECT_EQ(call(QStringLiteral("head %1\nconnect %1").arg(url)), "untouched\n0\n");
    }
    setHttpTimeout(std::chrono::milliseconds(kHttpTimeoutMs));
}

TEST_F(HostServicesTest, StopKeepsRequestsNotYetStartedFromStarting)
{
    server.route(QStringLiteral("/ok"), {200, "fine"});
    window.bulk = {QStringLiteral("9784062630863")};
    // Stop is already set, so the download is never sent and the server sees no request.
    processStopFlag().set();
    beginServiceReport();
    const QString target = file(QStringLiteral("out.txt"));
    EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nbinary %1 %2").arg(target, server.url(QStringLiteral("/ok")))),
              "9784062630863\n1\n");
    EXPECT_TRUE(server.requests().isEmpty());
    // The code goes back to the end of a list that held only it.
    EXPECT_EQ(window.bulk, QStringList{QStringLiteral("9784062630863")});  // never looked up: back in the list
    const ServiceReport report = takeServiceReport();
    ASSERT_TRUE(report.failure);
    EXPECT_EQ(report.failure->cause, FailureCause::Stopped);
}

TEST_F(HostServicesTest, DownloadIntoAFileThatCannotBeWrittenFailsNamingIt)
{
    server.route(QStringLiteral("/cover.jpg"), {200, "jpeg"});
    const QString target = file(QStringLiteral("no/such/folder/cover.jpg"));
    window.bulk = {QStringLiteral("9784062630863"), QStringLiteral("9784780802047")};
    beginServiceReport();
    EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nbinary %1 %2").arg(target, server.url(QStringLiteral("/cover.jpg")))),
              "9784062630863\n0\n");
    const ServiceReport report = takeServiceReport();
    ASSERT_TRUE(report.failure);
    // The file cannot be created in a folder that does not exist, which gives the NotSaved cause.
    // The message names the target path and then the reason.
    EXPECT_EQ(report.failure->cause, FailureCause::NotSaved);
    const QString told = failureText(*report.failure);
    EXPECT_TRUE(told.startsWith(QStringLiteral("受信したデータを保存できませんでした。\r\n") + target + QStringLiteral("\r\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("フォルダ"))) << told.toStdString();  // the reason, in Japanese
    EXPECT_TRUE(processStopFlag().isSet());
    EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("9784780802047"), QStringLiteral("9784062630863")}));

    // The download without an answer reports it all the same.
    processStopFlag().clear();
    beginServiceReport();
    // "get" writes no answer, but its failure still reaches the report and sets stop.
    EXPECT_EQ(call(QStringLiteral("get %1 %2").arg(target, server.url(QStringLiteral("/cover.jpg")))), "done\n");
    ASSERT_TRUE(takeServiceReport().failure);
    EXPECT_TRUE(processStopFlag().isSet());
}

TEST_F(HostServicesTest, StopDuringAFileDownloadPutsTheCodeBack)
{
    server.route(QStringLiteral("/stall"), {200, QByteArray("[{\"summary\":{}}]"), 2});
    std::thread stopper([this] {
        // Stop is set only once the server has the request. The route sends 2 bytes and then
        // stalls, so the stop lands in the middle of the transfer.
        while (server.requests().isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        processStopFlag().set();
    });
    const QString target = file(QStringLiteral("answer.json"));
    window.bulk = {QStringLiteral("9784062630863"), QStringLiteral("9784780802047")};
    EXPECT_EQ(call(QStringLiteral("isbn 9784062630863\nbinary %1 %2").arg(target, server.url(QStringLiteral("/stall")))),
              "9784062630863\n1\n");
    stopper.join();
    // The cut-off answer is not passed off as the answer, and the code was
    // never looked up: it goes back for another run.
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("9784780802047"), QStringLiteral("9784062630863")}));
    EXPECT_TRUE(processPendingCode().value().isEmpty());
}

TEST_F(HostServicesTest, OnlyHttpAddressesAreFetched)
{
    writeFile(file(QStringLiteral("secret.txt")), "local file");
    const QString target = file(QStringLiteral("out.txt"));
    EXPECT_EQ(call(QStringLiteral("binary %1 file://%2").arg(target, file(QStringLiteral("secret.txt")))), "1\n");
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_TRUE(processStopFlag().isSet());
}

TEST(PercentEncodeTest, EveryByteIsEncoded)
{
    // Every UTF-8 byte is encoded, even letters that need no encoding, so "A" becomes %41. "本"
    // gives its three UTF-8 bytes, and empty input gives a null QString.
    EXPECT_EQ(PercentEncode(u"A b"), QStringLiteral("%41%20%62"));
    EXPECT_EQ(PercentEncode(u"本"), QStringLiteral("%E6%9C%AC"));
    EXPECT_EQ(PercentEncode(u""), QString());
}

TEST_F(HostServicesTest, PluginListHasTheHostFirst)
{
    const QString list = file(QStringLiteral("plugins.txt"));
    writeFile(list, "old content that goes\r\n");
    // The old content is replaced, and with an empty registry only the host's own line is written.
    EXPECT_EQ(call(QStringLiteral("list ") + list), "1\n");
    EXPECT_EQ(readFile(list), QByteArray("Quillery,ORVENA,4.6.20,quillery\r\n"));

    PluginRegistry registry;
    TDLLSet shop;
    shop.ShowName = QStringLiteral("本の \"店\", 東京");
    shop.Author = QStringLiteral("A,B");
    shop.Version = QStringLiteral("2.0");
    shop.FilePath = QStringLiteral("shop.so");
    registry.append(shop);
    pluginServices().setRegistry(registry);
    call(QStringLiteral("list ") + list);
    const QString text = decodeCp932(readFile(list));
    // In the CP932 text, ASCII commas and double quotes inside a field become full-width ones. The
    // name, which also holds spaces, is wrapped in quotes; the author is not.
    EXPECT_EQ(text, QStringLiteral("Quillery,ORVENA,4.6.20,quillery\r\n\"本の ”店”， 東京\",A，B,2.0,shop.so\r\n"));
}

TEST_F(HostServicesTest, WindowServicesReachTheWindow)
{
    const QString codes = file(QStringLiteral("codes.txt"));
    writeFile(codes, utf16(QStringLiteral("9784062630863\r\n9784780802047\r\n")));
    window.bulk = {QStringLiteral("first")};
    const QString copy = file(QStringLiteral("copy.txt"));
    processStopFlag().set();
    processShopMessageFlag().set();
    // Only four of these requests write an answer line. Acquiring the missing file and selecting
    // with no search made both give 0.
    EXPECT_EQ(call(QStringLiteral("wait 取得中\nbar 3 7\nclose\nbar 1 2\nacquire %1\nacquire %2\nimport %1\n"
                                  "export %1 %3\nselect %4\nrefresh")
                       .arg(codes, file(QStringLiteral("missing.txt")), copy, file(QStringLiteral("found.txt")))),
              "1\n0\n1\n0\n");
    EXPECT_FALSE(processStopFlag().isSet());       // the wait window clears both
    EXPECT_FALSE(processShopMessageFlag().isSet());
    // The codes read from the UTF-16 file are appended after the entry already in the list.
    EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("first"), QStringLiteral("9784062630863"),
                                        QStringLiteral("9784780802047")}));
    EXPECT_EQ(readFile(copy), readFile(codes));
    // "bar 3 7" reaches the window as "bar 3/7". The two acquires show the list page once, and
    // export makes no window call.
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("wait 取得中"), QStringLiteral("bar 3/7"), QStringLiteral("close"),
                                         QStringLiteral("bar 1/2"), QStringLiteral("bulk page"),
                                         QStringLiteral("import ") + codes, QStringLiteral("select"),
                                         QStringLiteral("reload")}));
}

TEST_F(HostServicesTest, SelectExportWritesTheSearchResultsOrDeletesTheOldFile)
{
    const QString target = file(QStringLiteral("found.txt"));
    writeFile(target, "stale");
    // Without a search the answer is 0, and the stale file is deleted all the same.
    EXPECT_EQ(call(QStringLiteral("select ") + target), "0\n");  // no search since the load
    EXPECT_FALSE(QFileInfo::exists(target));

    // An empty result list: true, and no file (the old one is gone).
    writeFile(target, "stale");
    window.searchResults = RecordTable();
    EXPECT_EQ(call(QStringLiteral("select ") + target), "1\n");
    EXPECT_FALSE(QFileInfo::exists(target));

    RecordTable found(2);
    found[0].setText(Item::Title, u"二番目, の本");
    found[1].setText(Item::Title, u"一番目");
    window.searchResults = found;
    EXPECT_EQ(call(QStringLiteral("select ") + target), "1\n");
    const QByteArray bytes = readFile(target);
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The bytes start with a UTF-16 little-endian byte order mark. Rows come in the result list's
    // order, and a comma inside a title becomes a full-width one inside quotes.
    const QStringList lines = decodeText(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(",\"二番目， の本\",")));  // the list's order, not the table's
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(",一番目,")));

    // A file that cannot be written: false, and the user is told which and why.
    window.calls.clear();
    const QString unwritable = file(QStringLiteral("no/such/folder/found.txt"));
    EXPECT_EQ(call(QStringLiteral("select ") + unwritable), "0\n");
    // The second of the window's two calls is the warning, which names the unwritable file.
    ASSERT_EQ(window.calls.size(), 2);
    EXPECT_TRUE(window.calls[1].startsWith(QStringLiteral("warning 検索結果を書き込めませんでした。\r\n") + unwritable));
}

TEST_F(HostServicesTest, EucSjisConvertsTheFileInPlace)
{
    const QString page = file(QStringLiteral("page.html"));
    writeFile(page, "<p>\xC6\xFC\xCB\xDC</p>");  // 日本 in EUC-JP
    // The first request converts page.html in place. The second, on a missing file, creates
    // nothing and makes no window call.
    call(QStringLiteral("euc %1\neuc %2").arg(page, file(QStringLiteral("missing.html"))));
    EXPECT_EQ(readFile(page), QByteArray("<p>\x93\xFA\x96\x7B</p>"));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("missing.html"))));
    EXPECT_TRUE(window.calls.isEmpty());  // a missing file is no failure
}

TEST_F(HostServicesTest, ShopMessageOnlyWhenItsFlagIsSet)
{
    // With the flag clear, the message is dropped and stop stays clear.
    call(QStringLiteral("shop 終了します"));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_FALSE(processStopFlag().isSet());
    processShopMessageFlag().set();
    call(QStringLiteral("shop 終了します"));
    // Once the flag is set, the message shows as a warning and also sets stop.
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("warning 終了します")});
    EXPECT_TRUE(processStopFlag().isSet());
}
