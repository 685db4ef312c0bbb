// Bulk registration in the core: the requests handed to the code-fetch
// plug-in, the code fetch and the bulk lookup run with the shipped plug-ins
// against a local server that replays recorded answers.

#include "app/stop_flag.h"
#include "bulk/bulk_lookup.h"
#include "bulk/bulk_requests.h"
#include "bulk/code_fetch.h"
#include "bulk/code_fetch_plugin.h"
#include "collection/record_line.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "plugins/code_lookup.h"
#include "plugins/host_services.h"
#include "plugins/http_download.h"
#include "plugins/request_pacing.h"
#include "plugin_test_support.h"
#include "recording_plugin_window.h"
#include "support/recorded_books.h"

#include <QUrlQuery>
#include <thread>

using namespace quillery;
using namespace quillery::test;

namespace {

// A record with only its first author set, so tests can feed distinctFirstAuthors and new-release
// requests without building whole records.
TBase withAuthor(const QString& author)
{
    TBase record;
    record.setText(Item::Author1, author);
    return record;
}

// The page as a run sees it; a stop may be planned before the n-th plug-in
// label, as a user pressing 中止 while that code runs.
class RecordingBulkView : public BulkRunView {
public:
    explicit RecordingBulkView(RecordingPluginWindow& window) : window_(window) {}
    // Only non-empty names are counted; the run shows an empty name once a plug-in is done, as
    // KeywordSearchAppendsTheFoundCodes expects. The stop is set before the code for that label
    // runs. With stopAtLabel at -1 the count never matches, so no stop is planned.
    void showPlugin(const QString& name) override
    {
        labels.append(name);
        if (!name.isEmpty() && ++shown == stopAtLabel)
            processStopFlag().set();
    }
    // Recorded as "current/maximum", e.g. one request of one gives "1/1".
    void showProgress(int current, int maximum) override { progress.append(QStringLiteral("%1/%2").arg(current).arg(maximum)); }
    // Forwarded to the window so that window.bulk is the list the run appends to.
    void appendCodes(const QStringList& codes) override { window_.appendBulkCodes(codes); }

    QStringList labels;
    QStringList progress;
    // Non-empty labels seen so far; tests reset it to 0 before planning a stop for a second run.
    int shown = 0;
    int stopAtLabel = -1;

private:
    RecordingPluginWindow& window_;
};

// Each test gets its own folders, a local server, recorded messages and a recording window and
// page.
class BulkRegistrationTest : public ::testing::Test {
protected:
    // The stop flag belongs to the whole process, so a stop left by an earlier test would end
    // every run here before its first request.
    void SetUp() override
    {
        processStopFlag().clear();
        ProxySet direct;
        direct.Proxy = true;
        pluginServices().setProxy(direct);
    }
    // A stop planned through the view must not reach the next test.
    void TearDown() override { processStopFlag().clear(); }

    // Copies the built plug-in and writes its companion file with CRLF lines. BaseUrl points at
    // the local server with a trailing slash, so every request the plug-in makes is answered by
    // the routes a test sets. The ASSERT only leaves this helper, not the test.
    void install(const QString& name)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/") + name + QStringLiteral(".so"),
                                folders.plugins + name + QStringLiteral(".so")));
        writeFile(folders.plugins + name + QStringLiteral(".ini"),
                  "[Name]\r\n1=書名\r\n2=著者\r\n3=出版社\r\n[Option]\r\nNewVolume=1\r\n[Service]\r\nBaseUrl="
                      + server.url(QString()).toUtf8() + "/\r\n");
    }
    // The data folder and the exchange file the plug-ins write their results to.
    PluginCallContext context() const { return {folders.data, folders.exchange}; }
    // The query of the n-th request the server received.
    QUrlQuery query(int n) const
    {
        // The head starts with a request line such as "GET /api/opensearch?title=... HTTP/1.1";
        // the second space-separated token is the path with its query.
        const QByteArray head = server.requests().at(n);
        const QByteArray line = head.left(head.indexOf("\r\n"));
        return QUrlQuery(QUrl(QString::fromUtf8(line.split(' ')[1])).query());
    }
    // Reads the exchange file through the text codec, so its byte-order mark is taken off, and
    // returns it line by line. Whether the file exists is not checked here.
    QStringList exchangeLines() const
    {
        bool exists = false;
        const QString text = decodeText(readWholeFile(folders.exchange, &exists));
        QStringList lines;
        for (QStringView line : splitLines(text))
            lines.append(line.toString());
        return lines;
    }

    PluginFolders folders;
    RecordingMessages messages;
    RecordingPluginWindow window;
    // Declared after window, so the window it holds a reference to is already built.
    RecordingBulkView view{window};
    LocalHttpServer server;
};

// Whether new-release search is offered is read from the companion file that install wrote. The
// entry-point name is passed as it stands.
CodeFetchPlugin ndl(const PluginFolders& folders)
{
    const CodeFetchPluginInfo info =
        readCodeFetchPluginInfo(companionSettingsPath(folders.plugins, QStringLiteral("ndl_search.so")));
    return {folders.plugins + QStringLiteral("ndl_search.so"), QStringLiteral("DownlaodFunc"),
            QStringLiteral("ISBN取得 NDL 和書"), info.newReleases};
}

// A bulk-lookup plug-in needs no companion settings, only its path, entry point and label.
BulkLookupPlugin openBd(const PluginFolders& folders)
{
    return {folders.plugins + QStringLiteral("openbd_lookup.so"), QStringLiteral("DownlaodFunc"),
            QStringLiteral("ISBN検索 openBD 本")};
}

}  // namespace

TEST(BulkRequests, RequestTexts)
{
    // Every character, letters and digits too, is sent percent-encoded as its UTF-8 bytes, and
    // each keyword field ends in a space and CRLF; the empty author is a lone space.
    EXPECT_EQ(keywordRequest(u"A b", u"", u"100%"),
              QStringLiteral("%41%20%62 \r\n \r\n%31%30%30%EF%BC%85 \r\n"));  // "%" asked for as "％"
    // Capitals, no spaces of either width; year and month as typed; no
    // line break after the month.
    EXPECT_EQ(newReleaseRequest(u"ab\u3000c d", u"2024", u"05"),
              QStringLiteral(" \r\n%41%42%43%44 \r\n \r\n%32%30%32%34\r\n%30%35"));
}

TEST(BulkRequests, NewReleaseChecksInOrder)
{
    struct Case {
        bool supported;
        const char16_t* year;
        const char16_t* month;
        const char16_t* message;
    };
    // The checks run in order: plug-in support first, then both year and month present, then a
    // four-digit year, then a month from 1 to 12. An empty message means the request may go ahead,
    // and "01" counts as January.
    const Case cases[] = {
        {false, u"", u"", u"設定されたプラグインはこの機能に対応しておりません"},
        {true, u"2024", u"", u"年月を入力してください"},
        {true, u"", u"5", u"年月を入力してください"},
        {true, u"13", u"5", u"年は4桁で入力してください"},
        {true, u"2024", u"13", u"月は1～12の間で入力してください"},
        {true, u"2024", u"0", u"月は1～12の間で入力してください"},
        {true, u"2024", u"12", u""},
        {true, u"2024", u"01", u""},
    };
    // The streamed year/month names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(newReleaseRefusal(c.supported, c.year, c.month), QString::fromUtf16(c.message))
            << QString::fromUtf16(c.year).toStdString() << "/" << QString::fromUtf16(c.month).toStdString();
}

TEST(BulkRequests, OneAuthorPerDistinctSpelling)
{
    const RecordTable table = {withAuthor(QStringLiteral("青山剛昌")), withAuthor(QStringLiteral("Abe")),
                               withAuthor(QStringLiteral("青山剛昌")), withAuthor(QStringLiteral("ABE")),
                               withAuthor(QString()), withAuthor(QString())};
    // Spellings are compared exactly, so "Abe" and "ABE" both stay, a repeated name is kept only
    // at its first place, and the two empty authors give one empty entry.
    EXPECT_EQ(distinctFirstAuthors(table),
              (QStringList{QStringLiteral("青山剛昌"), QStringLiteral("Abe"), QStringLiteral("ABE"), QString()}));
}

TEST(BulkRequests, CompanionFileOfEitherPluginForm)
{
    // The extension is swapped for .ini whether the plug-in is a .so or a .dll.
    EXPECT_EQ(companionSettingsPath(QStringLiteral("/p/DLL/"), QStringLiteral("ndl_search.so")),
              QStringLiteral("/p/DLL/ndl_search.ini"));
    EXPECT_EQ(companionSettingsPath(QStringLiteral("/p/DLL/"), QStringLiteral("AddISBN.dll")),
              QStringLiteral("/p/DLL/AddISBN.ini"));
    // A companion file that cannot be read gives the defaults: the first caption, no second
    // caption and no new-release search.
    const CodeFetchPluginInfo none = readCodeFetchPluginInfo(QStringLiteral("/nowhere/x.ini"));
    EXPECT_EQ(none.caption1, QStringLiteral("タイトル"));
    EXPECT_TRUE(none.caption2.isEmpty());
    EXPECT_FALSE(none.newReleases);
}

TEST(BulkRequests, CodesOfTheListInAnySeparation)
{
    // Line breaks, commas with spaces and blank lines all separate codes. A quoted entry loses its
    // quotes but keeps its inner space.
    EXPECT_EQ(bulkCodes(QStringLiteral("978-4-7808-0204-7\n4873117526, 9784798031804\n\n\"X 1\"")),
              (QStringList{QStringLiteral("978-4-7808-0204-7"), QStringLiteral("4873117526"),
                           QStringLiteral("9784798031804"), QStringLiteral("X 1")}));
}

TEST_F(BulkRegistrationTest, KeywordSearchAppendsTheFoundCodes)
{
    install(QStringLiteral("ndl_search"));
    server.route(QStringLiteral("/api/opensearch"),
                 {200, readFile(fixturePath(QStringLiteral("ndl/opensearch_title_CleanArchitecture_1hit.xml")))});
    window.bulk = {QStringLiteral("9784780802047")};
    CodeFetchRequest request;
    request.title = QStringLiteral("Clean Architecture");
    request.publisher = QStringLiteral("KADOKAWA");
    const CodeFetchOutcome done = runCodeFetch(request, ndl(folders), context(), messages, view);
    EXPECT_TRUE(done.ran);
    // Codes already in the list stay first; found codes are appended after them.
    EXPECT_EQ(window.bulk, (QStringList{QStringLiteral("9784780802047"), QStringLiteral("9784048930659")}));
    EXPECT_EQ(query(0).queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded), QStringLiteral("Clean Architecture"));
    // The plug-in's label while it runs, then an empty label once it is done.
    EXPECT_EQ(view.labels, (QStringList{QStringLiteral("ISBN取得 NDL 和書"), QString()}));
    EXPECT_EQ(view.progress, QStringList{QStringLiteral("1/1")});
    EXPECT_TRUE(messages.messages.isEmpty());
}

// A search with more results than the plug-in pages through: it asks page
// after page up to its limit, and the page's line says the list was cut.
TEST_F(BulkRegistrationTest, LongKeywordSearchPagesToTheLimitAndSaysSo)
{
    install(QStringLiteral("ndl_search"));
    server.route(QStringLiteral("/api/opensearch"),
                 {200, readFile(fixturePath(QStringLiteral("ndl/opensearch_title_MeitanteiConan_200items.xml")))});
    CodeFetchRequest request;
    request.title = QStringLiteral("名探偵コナン");
    const CodeFetchOutcome done = runCodeFetch(request, ndl(folders), context(), messages, view);
    // The fixture claims 1736 results, but the plug-in stops at five pages of 200.
    ASSERT_EQ(server.requests().size(), 5);  // 5 pages of 200: the limit of 1000
    for (int i = 0; i < 5; ++i) {
        // Pages start at 1, 201, 401, 601 and 801.
        EXPECT_EQ(query(i).queryItemValue(QStringLiteral("idx")), QString::number(1 + 200 * i));
        EXPECT_EQ(query(i).queryItemValue(QStringLiteral("cnt")), QStringLiteral("200"));
    }
    // The cut shows in the outcome and the summary, never as an entry in the list.
    EXPECT_FALSE(window.bulk.contains(QStringLiteral("#cut 1736")));
    EXPECT_EQ(done.cutTotals, QList<qint64>{1736});
    // The list started empty, so its size is the number of codes fetched.
    EXPECT_EQ(done.codes, window.bulk.size());
    const QString summary = codeFetchSummary(done, QStringLiteral("NDL"));
    EXPECT_TRUE(summary.contains(QStringLiteral("件のコードを取得しました。"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("1736件のうち一部だけ"))) << summary.toStdString();

    // A list that fits takes one page and no note.
    server.route(QStringLiteral("/api/opensearch"),
                 {200, readFile(fixturePath(QStringLiteral("ndl/opensearch_title_CleanArchitecture_1hit.xml")))});
    const CodeFetchOutcome whole = runCodeFetch(request, ndl(folders), context(), messages, view);
    // The second search adds only one request to the five before.
    EXPECT_EQ(server.requests().size(), 6);
    EXPECT_TRUE(whole.cutTotals.isEmpty());
    EXPECT_FALSE(codeFetchSummary(whole, QStringLiteral("NDL")).contains(QStringLiteral("一部")));
}

TEST_F(BulkRegistrationTest, NewReleaseSearchAsksOncePerAuthorAndStopsBetweenAuthors)
{
    install(QStringLiteral("ndl_search"));
    // 200 results in all: one page per author.
    server.route(QStringLiteral("/api/opensearch"),
                 {200, readFile(fixturePath(QStringLiteral("ndl/opensearch_title_MeitanteiConan_200items.xml")))
                           .replace("<openSearch:totalResults>1736", "<openSearch:totalResults>200")});
    CodeFetchRequest request;
    request.newReleases = true;
    request.year = QStringLiteral("2024");
    request.month = QStringLiteral("5");
    // The four records give three distinct spellings, "青山 剛昌", "abe" and "Abe", so there are three
    // requests and a progress of three steps.
    request.authors = distinctFirstAuthors({withAuthor(QStringLiteral("青山 剛昌")), withAuthor(QStringLiteral("青山 剛昌")),
                                            withAuthor(QStringLiteral("abe")), withAuthor(QStringLiteral("Abe"))});
    runCodeFetch(request, ndl(folders), context(), messages, view);
    ASSERT_EQ(server.requests().size(), 3);
    // Before sending, the request drops the space and capitalises, so "abe" and "Abe" are both
    // asked for as "ABE".
    EXPECT_EQ(query(0).queryItemValue(QStringLiteral("creator"), QUrl::FullyDecoded), QStringLiteral("青山剛昌"));
    EXPECT_EQ(query(1).queryItemValue(QStringLiteral("creator"), QUrl::FullyDecoded), QStringLiteral("ABE"));
    // The single-digit month is sent padded to two digits.
    EXPECT_EQ(query(0).queryItemValue(QStringLiteral("from")), QStringLiteral("2024-05"));
    EXPECT_FALSE(query(0).hasQueryItem(QStringLiteral("until")));  // from that month on
    EXPECT_EQ(view.progress, (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
    EXPECT_GT(window.bulk.size(), 50);
    EXPECT_EQ(window.bulk.first(), QStringLiteral("9784408632803"));

    // 中止 as the first author comes up: his request does not start, nor
    // anybody's after him.
    window.bulk.clear();
    view.shown = 0;
    // The stop is set as the first label shows, before any request of this run.
    view.stopAtLabel = 1;
    const CodeFetchOutcome stopped = runCodeFetch(request, ndl(folders), context(), messages, view);
    // Still the three requests of the first run.
    EXPECT_EQ(server.requests().size(), 3);
    ASSERT_TRUE(stopped.failure);
    EXPECT_EQ(stopped.failure->cause, FailureCause::Stopped);
    EXPECT_EQ(codeFetchSummary(stopped, QStringLiteral("NDL")), QStringLiteral("  中止しました。"));
}

TEST_F(BulkRegistrationTest, NewReleaseRefusalAsksNothing)
{
    install(QStringLiteral("ndl_search"));
    CodeFetchRequest request;
    request.newReleases = true;
    request.year = QStringLiteral("13");
    request.month = QStringLiteral("5");
    request.authors = {QStringLiteral("青山剛昌")};
    // A year of two digits is refused before the plug-in is called, so ran stays false.
    const CodeFetchOutcome done = runCodeFetch(request, ndl(folders), context(), messages, view);
    EXPECT_FALSE(done.ran);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("年は4桁で入力してください")});
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(window.bulk.isEmpty());

    // A plug-in whose companion file does not offer the search.
    CodeFetchPlugin plugin = ndl(folders);
    plugin.newReleases = false;
    request.year = QStringLiteral("2024");
    messages.clear();
    runCodeFetch(request, plugin, context(), messages, view);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("設定されたプラグインはこの機能に対応しておりません")});
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(BulkRegistrationTest, TenCodesGiveEightVolumesAndEmptyTheList)
{
    install(QStringLiteral("openbd_lookup"));
    const RecordedBooks books = routeRecordedBooks(server);
    window.bulk = books.codes;
    // A result file left by an earlier run must neither reach the exchange file nor survive the
    // run.
    writeFile(bulkResultPath(folders.exchange), "left over from a crash\r\n");
    const BulkLookupOutcome done = runBulkLookup(books.codes, openBd(folders), context(), messages, view);
    // All ten codes are handled but two find no volume; each handled code leaves the list, found
    // or not.
    EXPECT_EQ(done.handled, 10);
    EXPECT_EQ(done.found, 8);
    EXPECT_FALSE(done.stopped);
    EXPECT_TRUE(done.error.isEmpty());
    EXPECT_TRUE(window.bulk.isEmpty()) << window.bulk.join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(bulkResultPath(folders.exchange)));
    // The exchange file starts with the UTF-16 little-endian byte-order mark.
    EXPECT_TRUE(readFile(folders.exchange).startsWith("\xFF\xFE"));
    const QStringList lines = exchangeLines();
    ASSERT_EQ(lines.size(), 8);
    for (const QString& line : lines) {
        TBase record;
        ASSERT_TRUE(ParseRecordLine(0, record, line));
        EXPECT_FALSE(record.text(Item::Title).isEmpty());
        // No line may come from a code the recorded answers do not know.
        EXPECT_FALSE(books.unknown.contains(record.text(Item::ISBN).toString()));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(BulkRegistrationTest, StopKeepsTheVolumesSoFarAndTheUnhandledCodes)
{
    install(QStringLiteral("openbd_lookup"));
    const RecordedBooks books = routeRecordedBooks(server);
    window.bulk = books.codes;
    // The stop comes as the fourth label shows, so three codes are done and the fourth is never
    // asked for.
    view.stopAtLabel = 4;  // 中止 pressed while the third code was looked up
    const BulkLookupOutcome done = runBulkLookup(books.codes, openBd(folders), context(), messages, view);
    EXPECT_TRUE(done.stopped);
    EXPECT_EQ(done.handled, 3);
    EXPECT_EQ(exchangeLines().size(), 3);
    // The codes not handled stay in the list in their order.
    EXPECT_EQ(window.bulk, books.codes.mid(3));
    EXPECT_FALSE(QFile::exists(bulkResultPath(folders.exchange)));
}

TEST_F(BulkRegistrationTest, NetworkFailurePutsTheCodeBackAndStops)
{
    install(QStringLiteral("openbd_lookup"));
    const RecordedBooks books = routeRecordedBooks(server);
    // The second code gets a 429 answer while the others keep their recorded answers.
    server.route(QStringLiteral("/v1/get?isbn=") + books.codes[1], {429, "busy"});
    window.bulk = books.codes;
    const BulkLookupOutcome done = runBulkLookup(books.codes, openBd(folders), context(), messages, view);
    EXPECT_TRUE(done.stopped);
    // The failed code counts as handled, but only the first code gave a volume, and the run ends
    // at the failure.
    EXPECT_EQ(done.handled, 2);
    EXPECT_EQ(exchangeLines().size(), 1);
    // The failed code moved from its place to the end of the list.
    EXPECT_EQ(window.bulk, books.codes.mid(2) + QStringList{books.codes[1]});
}

TEST_F(BulkRegistrationTest, EveryCodeIsToldByWhatBecameOfIt)
{
    // A short time-out lets the stalled answer fail quickly; the default is put back right after
    // the run.
    setHttpTimeout(std::chrono::milliseconds(500));
    install(QStringLiteral("openbd_lookup"));
    const RecordedBooks books = routeRecordedBooks(server);
    const QString invalid = QStringLiteral("9784000000001");  // wrong check digit
    // The fourth code's answer stops after its head: a time-out, not "not found".
    server.route(QStringLiteral("/v1/get?isbn=") + books.codes[2], {200, "[{\"summary\":{}}]", 0});
    // One code each that is found, unknown, invalid, stalled, and never reached because the run
    // stops at the failure.
    const QStringList codes = {books.codes[0], books.unknown[0], invalid, books.codes[2], books.codes[3]};
    window.bulk = codes;
    const BulkLookupOutcome done = runBulkLookup(codes, openBd(folders), context(), messages, view);
    setHttpTimeout(std::chrono::milliseconds(kHttpTimeoutMs));

    EXPECT_TRUE(done.stopped);
    const BulkTally& tally = done.tally;
    EXPECT_EQ(tally.found, QStringList{books.codes[0]});
    EXPECT_EQ(tally.notFound, QStringList{books.unknown[0]});
    EXPECT_EQ(tally.invalid, QStringList{invalid});
    ASSERT_EQ(tally.failed.size(), 1);
    EXPECT_EQ(tally.failed[0].failure.cause, FailureCause::TimedOut);
    EXPECT_EQ(tally.failed[0].codes, QStringList{books.codes[2]});
    // The list after the run: the code that is not valid was told once and
    // goes; the one that failed is back for another run with the one never
    // asked for.
    EXPECT_EQ(window.bulk, (QStringList{invalid, books.codes[3], books.codes[2]}));
    const QStringList left = codesLeftAfterRun(window.bulk, tally);
    EXPECT_EQ(left, (QStringList{books.codes[3], books.codes[2]}));
    const QStringList unhandled = unhandledCodes(left, tally);
    // The failed code is counted under its failure, so unhandled keeps only the code that was
    // never asked for.
    EXPECT_EQ(unhandled, QStringList{books.codes[3]});
    EXPECT_EQ(bulkSummaryLine(tally, int(unhandled.size())),
              QStringLiteral("  1件見つかりました。見つからなかったコード1件。正しくないコード1件。通信に失敗したコード1件。"
                             "未処理のコード1件。リストに残った2件は、もう一度「検索」で続けられます。"));
    EXPECT_EQ(bulkSummaryText(tally, unhandled),
              QStringLiteral("見つかりました（1件）\n    %1\n見つかりませんでした（1件）\n    %2\n"
                             "コードが正しくありません（1件）\n    %3\n"
                             "通信に失敗しました：時間内に応答がありませんでした（1件）\n    %4\n未処理（1件）\n    %5\n")
                  .arg(books.codes[0], books.unknown[0], invalid, books.codes[2], books.codes[3]));
}

TEST_F(BulkRegistrationTest, StopDuringThePauseEndsTheRunAtOnce)
{
    // Each request is followed by the longest pause, so without the stop the run would take far
    // longer than the 30 seconds allowed below.
    setRequestPause(std::chrono::milliseconds(kMostRequestPauseMs));
    install(QStringLiteral("openbd_lookup"));
    const RecordedBooks books = routeRecordedBooks(server);
    window.bulk = books.codes.mid(0, 3);
    // The second code waits for the pause after the first one's request:
    // a minute, of which the stop leaves all but a few seconds.
    std::thread stopper([this] {
        while (server.requests().isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::seconds(3));
        processStopFlag().set();
    });
    const auto started = std::chrono::steady_clock::now();
    const BulkLookupOutcome done = runBulkLookup(window.bulk, openBd(folders), context(), messages, view);
    // Joined before the checks, so the thread never outlives the fixture it captured.
    stopper.join();
    setRequestPause(std::chrono::milliseconds(kDefaultRequestPauseMs));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_TRUE(done.stopped);
    // The first code and the one stopped in its pause are handled; only one request went out.
    EXPECT_EQ(done.handled, 2);
    EXPECT_EQ(done.tally.found, QStringList{books.codes[0]});
    EXPECT_TRUE(done.tally.failed.isEmpty());  // a stop is no failure of the code
    EXPECT_EQ(server.requests().size(), 1);
    // The code stopped before its request goes to the end of the list, behind the one never
    // reached.
    EXPECT_EQ(window.bulk, (QStringList{books.codes[2], books.codes[1]}));
}

TEST_F(BulkRegistrationTest, MissingPluginIsReportedOnce)
{
    // No plug-in was installed, so its file is missing.
    window.bulk = {QStringLiteral("9784780802047"), QStringLiteral("9784797391398")};
    const BulkLookupOutcome done = runBulkLookup(window.bulk, openBd(folders), context(), messages, view);
    // One message for the whole run, not one per code.
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(done.found, 0);
    // Nothing was looked up, so the list keeps both codes.
    EXPECT_EQ(window.bulk.size(), 2);
    // The exchange file is still made, just empty.
    EXPECT_TRUE(QFile::exists(folders.exchange));
    EXPECT_TRUE(exchangeLines().isEmpty());
}

namespace {

// A test plug-in whose answers the test writes into the data folder.
BulkLookupPlugin recordPlugin(const PluginFolders& folders)
{
    return {folders.plugins + QStringLiteral("record_first.so"), QStringLiteral("DownlaodFunc"),
            QStringLiteral("first")};
}

// A record line with only the title set; every other field is left empty.
QString titled(const QString& title)
{
    std::array<QString, kLastItem + 1> fields;
    fields[Item::Title] = title;
    return recordLineFromFields(fields);
}

}  // namespace

// A plug-in that answers one code with a line whose values moved a column
// (a title with a blank, unquoted): that code is refused by name, and the
// volumes of the codes before and after it are all kept in the result.
TEST_F(BulkRegistrationTest, BadAnswerIsRefusedForItsCodeAndTheOthersKept)
{
    folders.install(QStringLiteral("record_first"), QStringLiteral("record_first.so"));
    writeFile(folders.data + QStringLiteral("first-1111.rec"), titled(QStringLiteral("one")).toUtf8());
    // The title is put in after the line is built, so the blank inside it is not quoted and the
    // line gets one field too many.
    const QString unquoted = titled(QStringLiteral("@")).replace(u'@', QStringLiteral("two words"));
    writeFile(folders.data + QStringLiteral("first-2222.rec"), unquoted.toUtf8());
    writeFile(folders.data + QStringLiteral("first-3333.rec"), titled(QStringLiteral("three")).toUtf8());
    const QStringList codes = {QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("3333")};
    // Each code has its own answer file named after it.
    const BulkLookupOutcome done = runBulkLookup(codes, recordPlugin(folders), context(), messages, view);
    EXPECT_EQ(done.found, 2);
    ASSERT_EQ(done.refused.size(), 1);
    // The refusal names the code, followed by the reason.
    EXPECT_TRUE(done.refused[0].startsWith(QStringLiteral("2222：項目が多すぎます"))) << done.refused[0].toStdString();
    const QStringList lines = exchangeLines();
    ASSERT_EQ(lines.size(), 2);
    TBase first, last;
    ASSERT_TRUE(ParseRecordLine(0, first, lines[0]));
    ASSERT_TRUE(ParseRecordLine(1, last, lines[1]));
    EXPECT_EQ(first.text(Item::Title), u"one");
    EXPECT_EQ(last.text(Item::Title), u"three");
    EXPECT_TRUE(refusedAnswersMessage(done.refused).contains(QStringLiteral("2222")));
}

// A plug-in asking for a reload or an import while a run is going would
// bind the collection back to its file under the run: both are refused,
// the user is told once, and every code's volume stays in the result. After
// the run both work again.
TEST_F(BulkRegistrationTest, PluginCannotReloadOrImportDuringARun)
{
    // One answer for every code, plus the service calls the plug-in makes while it runs.
    folders.install(QStringLiteral("record_first"), QStringLiteral("record_first.so"));
    writeFile(folders.data + QStringLiteral("first.rec"), titled(QStringLiteral("found")).toUtf8());
    writeFile(folders.data + QStringLiteral("first.calls"), "refresh\nimport /tmp/records.dat\n");
    const QStringList codes = {QStringLiteral("1111"), QStringLiteral("2222")};
    const BulkLookupOutcome done = runBulkLookup(codes, recordPlugin(folders), context(), messages, view);
    EXPECT_EQ(done.found, 2);
    EXPECT_EQ(exchangeLines().size(), 2);
    // Two codes each asked for a reload and an import, yet the user is warned once.
    ASSERT_EQ(window.calls.size(), 1) << window.calls.join(u'|').toStdString();
    EXPECT_TRUE(window.calls[0].startsWith(QStringLiteral("warning 検索・一括登録の実行中のため")));

    // The lookup loop of the entry form and of the bulk run through it holds
    // the collection alike.
    window.calls.clear();
    // A single lookup with a list of one plug-in.
    runCodeLookup(QStringLiteral("1111"),
                  {{recordPlugin(folders).path, QStringLiteral("DownlaodFunc"), QStringLiteral("first")}}, context(),
                  messages);
    ASSERT_EQ(window.calls.size(), 1);
    EXPECT_TRUE(window.calls[0].startsWith(QStringLiteral("warning ")));

    window.calls.clear();
    // After the run the same calls reach the window again.
    pluginServices().refresh();
    pluginServices().importRecordFile(QStringLiteral("/tmp/records.dat"));
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("reload"), QStringLiteral("import /tmp/records.dat")}));
}
