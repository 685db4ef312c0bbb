// The plug-ins shipped with the program, run by the host against a local
// server that replays recorded answers of openBD and the National Diet
// Library, and one conformance check over every plug-in the build produces.

#include "app/stop_flag.h"
#include "collection/item_numbers.h"
#include "collection/record.h"
#include "collection/record_line.h"
#include "io/atomic_file.h"
#include "entry/product_codes.h"
#include "io/text_codec.h"
#include "plugins/code_lookup.h"
#include "plugins/default_priority_list.h"
#include "plugins/host_services.h"
#include "plugins/http_download.h"
#include "plugins/plugin_registry.h"
#include "preview/preview_template_file.h"
#include "plugin_test_support.h"
#include "recording_plugin_window.h"
#include "support/local_http_server.h"
#include "support/recorded_books.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace quillery;
using namespace quillery::test;

namespace {

// Path of a plug-in where the build placed it: the shipped plug-in folder from the build setting,
// then the name with a .so suffix.
QString shippedPlugin(const QString& name)
{
    return QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/") + name + QStringLiteral(".so");
}

// Reads a recorded service answer by name from the fixture folder, so routes can serve real
// replies.
QByteArray fixture(const QString& name)
{
    return readFile(fixturePath(name));
}

// Each test gets its own plug-in and data folders, message log, recording window and local HTTP
// server. The window registers itself with the host services when it is constructed, so plug-ins
// run here report to it.
class ShippedPluginTest : public ::testing::Test {
protected:
    // The stop flag is process-wide and a refused request sets it, so it is cleared before each
    // test. The proxy settings are handed to the host services before any plug-in runs.
    void SetUp() override
    {
        processStopFlag().clear();
        ProxySet direct;
        direct.Proxy = true;
        pluginServices().setProxy(direct);
    }
    // Cleared again, so a test that ends with the flag set cannot affect the next suite.
    void TearDown() override { processStopFlag().clear(); }

    // Installs a shipped plug-in whose companion file points at the local server.
    void install(const QString& name)
    {
        // The companion ini points BaseUrl at the local server, with a trailing slash, in CRLF
        // lines. An ASSERT failure here returns from install only, so the calling test goes on.
        ASSERT_TRUE(QFile::copy(shippedPlugin(name), folders.plugins + name + QStringLiteral(".so")));
        writeFile(folders.plugins + name + QStringLiteral(".ini"),
                  "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "/\r\n");
    }
    QStringList run(const QString& name, const QString& argument)
    {
        // Runs the plug-in's exported function named DownlaodFunc in a worker, with the argument
        // and the data and exchange paths. The returned lines are whatever the plug-in left in the
        // exchange file, decoded and split, so an emptied file gives no lines.
        EXPECT_TRUE(RunPluginWorker(folders.plugins + name + QStringLiteral(".so"), QStringLiteral("DownlaodFunc"),
                                    argument, {folders.data, folders.exchange}, messages));
        bool exists = false;
        const QByteArray bytes = readWholeFile(folders.exchange, &exists);
        QStringList lines;
        const QString text = decodeText(bytes);
        for (QStringView line : splitLines(text))
            lines.append(line.toString());
        return lines;
    }
    TBase lookUp(const QString& code)
    {
        // Asks openbd_lookup for one code and expects exactly one record line. With no line, the
        // default record is returned, so the field checks fail instead of indexing an empty list.
        const QStringList lines = run(QStringLiteral("openbd_lookup"), code);
        TBase record;
        EXPECT_EQ(lines.size(), 1) << code.toStdString();
        if (!lines.isEmpty()) {
            EXPECT_TRUE(ParseRecordLine(0, record, lines[0]));
        }
        return record;
    }

    PluginFolders folders;
    RecordingMessages messages;
    RecordingPluginWindow window;
    LocalHttpServer server;
};

QString field(const TBase& record, int item)
{
    return record.text(item).toString();
}

}  // namespace

TEST_F(ShippedPluginTest, OpenBdFullRecord)
{
    install(QStringLiteral("openbd_lookup"));
    // Only the hyphen-free 13-digit form is routed, so the plug-in must strip the hyphens of the
    // asked code before building its request.
    server.route(QStringLiteral("/v1/get?isbn=9784780802047"),
                 {200, fixture(QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json"))});
    // The bulk list holds the code as typed; the lookup removes it through the window's
    // takeBulkCode.
    window.bulk = {QStringLiteral("978-4-7808-0204-7")};
    const TBase r = lookUp(QStringLiteral("978-4-7808-0204-7"));
    EXPECT_TRUE(window.bulk.isEmpty());  // the code check took it off the bulk list
    EXPECT_EQ(field(r, Item::ISBN), QStringLiteral("9784780802047"));
    EXPECT_EQ(field(r, Item::Title), QStringLiteral("おにぎりレシピ101"));
    EXPECT_EQ(field(r, Item::TitleKana), QStringLiteral("ｵﾆｷﾞﾘﾚｼﾋﾟｲﾁﾏﾙｲﾁ"));
    // Quoted in the plug-in's line; the host replaces the comma when it stores the volume.
    EXPECT_EQ(field(r, Item::SubTitle), QStringLiteral("EVERYDAY ONIGIRI 101 Healthy, Easy Japanese Riceball Recipes"));
    EXPECT_EQ(field(r, Item::Author1), QStringLiteral("山田玲子"));  // one blank rule for every source
    EXPECT_EQ(field(r, Item::Author1Kana), QStringLiteral("ﾔﾏﾀﾞﾚｲｺ"));  // the kana fields' form
    EXPECT_FALSE(field(r, Item::Author2).isEmpty());
    EXPECT_TRUE(field(r, Item::OtherAuthor).contains(QStringLiteral("山田玲子／著")));
    EXPECT_TRUE(field(r, Item::OtherAuthor).contains(QStringLiteral("／英訳")));
    EXPECT_EQ(field(r, Item::Publication), QStringLiteral("ポット出版"));
    EXPECT_EQ(field(r, Item::Price), QStringLiteral("1300"));
    EXPECT_EQ(field(r, Item::KindCD), QStringLiteral("0077"));
    EXPECT_EQ(field(r, Item::Size), QStringLiteral("A5"));
    // Year, month and day are three separate items; joined, they give 20140408.
    EXPECT_EQ(field(r, Item::FirstY) + field(r, Item::FirstM) + field(r, Item::FirstD), QStringLiteral("20140408"));
    EXPECT_EQ(field(r, Item::Page), QStringLiteral("126"));
    EXPECT_EQ(field(r, Item::FrontCover), QStringLiteral("https://cover.openbd.jp/9784780802047.jpg"));
    EXPECT_FALSE(field(r, Item::Memo).isEmpty());
    // One lookup makes one request, with the query exactly as routed.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].startsWith("GET /v1/get?isbn=9784780802047 "));
}

TEST_F(ShippedPluginTest, OpenBdRecordsWithMissingParts)
{
    install(QStringLiteral("openbd_lookup"));
    server.route(QStringLiteral("/v1/get?isbn=9784797391398"), {200, fixture(QStringLiteral("openbd/goark_9784797391398.json"))});
    server.route(QStringLiteral("/v1/get?isbn=9784535585744"), {200, fixture(QStringLiteral("openbd/goark_9784535585744.json"))});
    server.route(QStringLiteral("/v1/get?isbn=9784797369915"), {200, fixture(QStringLiteral("openbd/goark_9784797369915.json"))});
    // This answer carries two books, and the route is keyed by the first one's ISBN-13.
    server.route(QStringLiteral("/v1/get?isbn=9784062630863"),
                 {200, fixture(QStringLiteral("openbd/kyoshidajp_get_multi_9784062630863_9784062144490.json"))});

    const TBase full = lookUp(QStringLiteral("9784797391398"));
    EXPECT_EQ(field(full, Item::Publication), QStringLiteral("ＳＢクリエイティブ"));  // full width kept
    EXPECT_EQ(field(full, Item::Price), QStringLiteral("1500"));
    EXPECT_EQ(field(full, Item::KindCD), QStringLiteral("0041"));
    EXPECT_EQ(field(full, Item::Size), QStringLiteral("四六"));
    EXPECT_EQ(field(full, Item::Author1Kana), QStringLiteral("ﾕｳｷﾋﾛｼ"));

    // No price, no C-code, no publication date in the ONIX part, height only.
    const TBase sparse = lookUp(QStringLiteral("9784535585744"));
    EXPECT_TRUE(field(sparse, Item::Title).startsWith(QStringLiteral("食のリスク学")));
    EXPECT_TRUE(field(sparse, Item::Price).isEmpty());
    EXPECT_TRUE(field(sparse, Item::KindCD).isEmpty());
    EXPECT_TRUE(field(sparse, Item::Author1Kana).isEmpty());
    EXPECT_EQ(field(sparse, Item::Size), QStringLiteral("20cm"));  // "20mm" high and "0mm" wide as recorded

    // The label lives only in the ONIX collection.
    const TBase labelled = lookUp(QStringLiteral("9784797369915"));
    EXPECT_EQ(field(labelled, Item::Labels), QStringLiteral("GA文庫"));
    EXPECT_EQ(field(labelled, Item::Size), QStringLiteral("15cm"));  // "150mm×0mm" as recorded

    // Asked by ISBN-10, picked out of an answer about two books; no cover.
    const TBase first = lookUp(QStringLiteral("4062630869"));
    EXPECT_EQ(field(first, Item::ISBN), QStringLiteral("9784062630863"));
    EXPECT_EQ(field(first, Item::Labels), QStringLiteral("講談社文庫"));
    EXPECT_TRUE(field(first, Item::FrontCover).isEmpty());
}

TEST_F(ShippedPluginTest, OpenBdNothingFound)
{
    install(QStringLiteral("openbd_lookup"));
    server.route(QStringLiteral("/v1/get?isbn=9784000000000"), {200, fixture(QStringLiteral("openbd/openbd_not_found_null.json"))});
    // Three failures: a null answer, a JSON reply cut off mid-object, and an HTTP 429 refusal.
    server.route(QStringLiteral("/v1/get?isbn=9784000000017"), {200, "[{\"summary\": "});  // cut off
    server.route(QStringLiteral("/v1/get?isbn=9784000000024"), {429, "busy"});
    // A leftover line in the exchange file must not come back as a result when nothing is found.
    writeFile(folders.exchange, "stale line from the last lookup\r\n");
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("9784000000000")).isEmpty());
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("9784000000017")).isEmpty());
    // Not-found and unreadable answers are not network failures, so the stop flag stays clear.
    EXPECT_FALSE(processStopFlag().isSet());
    window.bulk = {QStringLiteral("9784000000024")};
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("9784000000024")).isEmpty());
    EXPECT_TRUE(processStopFlag().isSet());  // refused by the service: a network failure
    EXPECT_EQ(window.bulk, QStringList{QStringLiteral("9784000000024")});  // put back for another try
    // Cleared before the next run, since the flag is still set from the refusal.
    processStopFlag().clear();
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("not a code")).isEmpty());
    // Three requests, one for each routed code.
    EXPECT_EQ(server.requests().size(), 3);  // an invalid code asks nobody
}

TEST_F(ShippedPluginTest, NdlKeywordSearchGivesIsbns)
{
    install(QStringLiteral("ndl_search"));
    server.route(QStringLiteral("/api/opensearch"),
                 {200, fixture(QStringLiteral("ndl/opensearch_title_CleanArchitecture_1hit.xml"))});
    // The search request has one field per line, each ended by a blank and CRLF: title, author,
    // then publisher, each percent-encoded. A lone blank marks a field left unused, so here the
    // author is empty.
    const QString request = PercentEncode(u"Clean Architecture") + QStringLiteral(" \r\n \r\n") + PercentEncode(u"KADOKAWA")
                            + QStringLiteral(" \r\n");
    EXPECT_EQ(run(QStringLiteral("ndl_search"), request), QStringList{QStringLiteral("9784048930659")});
    ASSERT_EQ(server.requests().size(), 1);
    // The request line is cut at the first CRLF, and its second space-separated token is the
    // target whose query is checked.
    const QByteArray line = server.requests()[0].left(server.requests()[0].indexOf("\r\n"));
    const QUrlQuery query(QUrl(QString::fromUtf8(line.split(' ')[1])).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded), QStringLiteral("Clean Architecture"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("publisher"), QUrl::FullyDecoded), QStringLiteral("KADOKAWA"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("creator")));
}

TEST_F(ShippedPluginTest, NdlNewReleaseSearchAndLongLists)
{
    install(QStringLiteral("ndl_search"));
    // The recorded answer's total count of 1736 is lowered to 200 before it is served; the request
    // count below shows this search makes a single request.
    server.route(QStringLiteral("/api/opensearch"),
                 {200, fixture(QStringLiteral("ndl/opensearch_title_MeitanteiConan_200items.xml"))
                           .replace("<openSearch:totalResults>1736", "<openSearch:totalResults>200")});
    // Title blank, author given, publisher blank, then the year 2024 and the month 5 with no
    // trailing blank; these last two become from=2024-05 in the query.
    const QString request = QStringLiteral(" \r\n") + PercentEncode(u"青山剛昌") + QStringLiteral(" \r\n \r\n2024\r\n5");
    const QStringList isbns = run(QStringLiteral("ndl_search"), request);
    EXPECT_GT(isbns.size(), 50);
    EXPECT_EQ(isbns.first(), QStringLiteral("9784408632803"));
    EXPECT_TRUE(isbns.contains(QStringLiteral("9784636251562")));  // "4-636-25156-3" as ISBN-13
    // No ISBN is listed twice: the set built from the list is as large as the list.
    EXPECT_EQ(isbns.size(), QSet<QString>(isbns.begin(), isbns.end()).size());
    const QByteArray line = server.requests()[0].left(server.requests()[0].indexOf("\r\n"));
    const QUrlQuery query(QUrl(QString::fromUtf8(line.split(' ')[1])).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("creator"), QUrl::FullyDecoded), QStringLiteral("青山剛昌"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("from")), QStringLiteral("2024-05"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("until")));  // released from that month on

    server.route(QStringLiteral("/api/opensearch"), {200, fixture(QStringLiteral("ndl/opensearch_title_0hits.xml"))});
    EXPECT_TRUE(run(QStringLiteral("ndl_search"), request).isEmpty());
    EXPECT_TRUE(run(QStringLiteral("ndl_search"), QStringLiteral(" \r\n \r\n \r\n")).isEmpty());  // nothing to ask
    // Two requests in all: the 200-item search and the zero-hit one.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(ShippedPluginTest, NdlLookupReadsBothRecordPackings)
{
    install(QStringLiteral("ndl_lookup"));
    QStringList lines;
    // The same book is served in both record packings named by the fixtures, and both must give
    // the same line.
    for (const QString& name : {QStringLiteral("ndl/sru_isbn_9784334779146_recordPacking_string.xml"),
                                QStringLiteral("ndl/sru_isbn_9784334779146_recordPacking_xml.xml")}) {
        SCOPED_TRACE(name.toStdString());
        server.route(ndlPath(QStringLiteral("9784334779146")), {200, fixture(name)});
        // Reset each round, because a successful lookup removes the code from the bulk list.
        window.bulk = {QStringLiteral("978-4-334-77914-6")};
        lines += run(QStringLiteral("ndl_lookup"), QStringLiteral("978-4-334-77914-6"));
        EXPECT_TRUE(window.bulk.isEmpty());
    }
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], lines[1]);
    TBase r;
    ASSERT_TRUE(ParseRecordLine(0, r, lines[0]));
    EXPECT_EQ(field(r, Item::ISBN), QStringLiteral("9784334779146"));
    EXPECT_EQ(field(r, Item::Title), QStringLiteral("まよい道"));
    EXPECT_EQ(field(r, Item::SubTitle), QStringLiteral("文庫書下ろし/長編時代小説 : 新・吉原裏同心抄 1"));
    EXPECT_EQ(field(r, Item::TitleKana), QStringLiteral("ﾏﾖｲﾐﾁ"));  // the kana fields' half-width form
    EXPECT_EQ(field(r, Item::Series), QStringLiteral("光文社文庫"));
    EXPECT_EQ(field(r, Item::Author1), QStringLiteral("佐伯泰英"));
    EXPECT_EQ(field(r, Item::Author1Kana), QStringLiteral("ｻｴｷﾔｽﾋﾃﾞ"));
    EXPECT_EQ(field(r, Item::OtherAuthor), QStringLiteral("佐伯泰英／著"));
    EXPECT_EQ(field(r, Item::Publication), QStringLiteral("光文社"));
    EXPECT_EQ(field(r, Item::FirstY) + u'/' + field(r, Item::FirstM) + u'/' + field(r, Item::FirstD),
              QStringLiteral("2019/10/**"));
    EXPECT_EQ(field(r, Item::Price), QStringLiteral("640"));
    EXPECT_EQ(field(r, Item::Page), QStringLiteral("303"));
    EXPECT_EQ(field(r, Item::Size), QStringLiteral("16cm"));
    EXPECT_EQ(field(r, Item::BaseNote1), QStringLiteral("NDC10 913.6"));
    // The cover address is built on the configured BaseUrl, here the local server.
    EXPECT_EQ(field(r, Item::FrontCover), server.url(QStringLiteral("/thumbnail/9784334779146.jpg")));
    EXPECT_TRUE(server.requests()[0].startsWith("GET " + ndlPath(QStringLiteral("9784334779146")).toUtf8() + " "));
}

TEST_F(ShippedPluginTest, NdlLookupAwkwardAnswers)
{
    install(QStringLiteral("ndl_lookup"));
    const QByteArray recorded = fixture(QStringLiteral("ndl/sru_isbn_9784334779146_recordPacking_xml.xml"));
    // An empty expected title means the plug-in must give no line. Otherwise it must give one line
    // with that title and reading, and no first author, since no row gives a creator.
    const struct {
        const char* what;
        QString code;
        HttpRoute answer;
        QString title;  // empty: nothing found
        QString reading;
    } cases[] = {
        {"another book first", QStringLiteral("433477914X"),
         {200, ndlAnswer({{QStringLiteral("978-4-00-000000-0"), QStringLiteral("別の本"), QString(), {}, {}},
                          {QStringLiteral("4-334-77914-X"), QStringLiteral("まよい道"), QStringLiteral("マヨイミチ"), {}, {}}})},
         QStringLiteral("まよい道"), QStringLiteral("ﾏﾖｲﾐﾁ")},
        {"no reading, no creator", QStringLiteral("9784334779146"),
         {200, ndlAnswer({{QStringLiteral("9784334779146"), QStringLiteral("題名だけ"), QString(), {}, {}}})},
         QStringLiteral("題名だけ"), QString()},
        {"no hits", QStringLiteral("9784334779146"), {200, ndlAnswer({})}, {}, {}},
        {"cut short", QStringLiteral("9784334779146"), {200, recorded.left(recorded.size() / 2)}, {}, {}},
        {"not XML", QStringLiteral("9784334779146"), {200, "{\"records\": []}"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The route is keyed by what ISBNCD makes of the asked code, so the ISBN-10 row is served
        // under the same path form as the others.
        server.route(ndlPath(ISBNCD(c.code)), c.answer);
        const QStringList lines = run(QStringLiteral("ndl_lookup"), c.code);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1);
        TBase r;
        ASSERT_TRUE(ParseRecordLine(0, r, lines[0]));
        EXPECT_EQ(field(r, Item::Title), c.title);
        EXPECT_EQ(field(r, Item::TitleKana), c.reading);
        EXPECT_TRUE(field(r, Item::Author1).isEmpty());
    }
    // None of these answers, whether empty, cut short or not XML, counts as a network failure.
    EXPECT_FALSE(processStopFlag().isSet());

    // Refused by the service: a network failure, and the code goes back.
    server.route(ndlPath(QStringLiteral("9784334779146")), {429, "Too Many Requests"});
    window.bulk = {QStringLiteral("9784334779146")};
    EXPECT_TRUE(run(QStringLiteral("ndl_lookup"), QStringLiteral("9784334779146")).isEmpty());
    EXPECT_TRUE(processStopFlag().isSet());
    EXPECT_EQ(window.bulk, QStringList{QStringLiteral("9784334779146")});
    processStopFlag().clear();

    // Codes that are no book ask nobody.
    const qsizetype asked = server.requests().size();
    EXPECT_TRUE(run(QStringLiteral("ndl_lookup"), QStringLiteral("4901234567894")).isEmpty());  // a JAN code
    EXPECT_TRUE(run(QStringLiteral("ndl_lookup"), QStringLiteral("9784334779147")).isEmpty());  // bad check digit
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(ShippedPluginTest, GoogleBooksLookup)
{
    install(QStringLiteral("googlebooks_lookup"));
    server.route(googlePath(QStringLiteral("9784815602666")),
                 {200, fixture(QStringLiteral("googlebooks/volumes_q_isbn_9784815602666.json"))});
    const QStringList lines = run(QStringLiteral("googlebooks_lookup"), QStringLiteral("978-4-8156-0266-6"));
    ASSERT_EQ(lines.size(), 1);
    TBase r;
    ASSERT_TRUE(ParseRecordLine(0, r, lines[0]));
    EXPECT_EQ(field(r, Item::ISBN), QStringLiteral("9784815602666"));
    EXPECT_EQ(field(r, Item::Title), QStringLiteral("宇宙の話をしよう"));
    EXPECT_EQ(field(r, Item::Author1), QStringLiteral("小野雅裕"));
    EXPECT_TRUE(field(r, Item::TitleKana).isEmpty());  // no reading is made up
    EXPECT_TRUE(field(r, Item::Author1Kana).isEmpty());
    EXPECT_TRUE(field(r, Item::Publication).isEmpty());
    EXPECT_EQ(field(r, Item::FirstY) + u'/' + field(r, Item::FirstM) + u'/' + field(r, Item::FirstD),
              QStringLiteral("2020/11/**"));
    EXPECT_EQ(field(r, Item::Page), QStringLiteral("239"));
    EXPECT_EQ(field(r, Item::Memo), QStringLiteral("NASAのと娘による宇宙探査のストーリー。"));
    EXPECT_EQ(field(r, Item::DetailsNote1), QStringLiteral("日本語"));
    EXPECT_EQ(field(r, Item::FrontCover), QStringLiteral("https://books.google.com/books/content?id=GjASzgEACAAJ"
                                                         "&printsec=frontcover&img=1&zoom=1&source=gbs_api"));

    // A foreign book asked by its ISBN-10, with the user's key.
    writeFile(folders.plugins + QStringLiteral("googlebooks_lookup.ini"),
              "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "\r\nApiKey=s3cret key\r\n");
    // The key from the ini is sent percent-encoded in a key parameter after the query, and the
    // record line must not contain it.
    server.route(googlePath(QStringLiteral("0306406152")) + QStringLiteral("&key=s3cret%20key"), {200, foreignGoogleAnswer()});
    const QStringList foreign = run(QStringLiteral("googlebooks_lookup"), QStringLiteral("0-306-40615-2"));
    ASSERT_EQ(foreign.size(), 1);
    ASSERT_TRUE(ParseRecordLine(0, r, foreign[0]));
    EXPECT_EQ(field(r, Item::Title), QStringLiteral("Programming in Practice"));
    EXPECT_EQ(field(r, Item::ISBN), QStringLiteral("9780306406157"));
    EXPECT_EQ(field(r, Item::DetailsNote1), QStringLiteral("英語"));
    EXPECT_FALSE(foreign[0].contains(QStringLiteral("s3cret")));

    // No match, another book, a cut reply, a refusal.
    server.route(googlePath(QStringLiteral("9784000000000")), {200, "{\"kind\": \"books#volumes\", \"totalItems\": 0}"});
    // This code is answered with the recorded reply about a different book, which must give no
    // record.
    server.route(googlePath(QStringLiteral("9784000000017")), {200, fixture(QStringLiteral("googlebooks/volumes_q_isbn_9784815602666.json"))});
    server.route(googlePath(QStringLiteral("9784000000024")), {200, "{\"items\": [{\"volumeInfo\": {\"title\""});
    // The ini is written again without a key, so these codes are requested without a key parameter
    // and match their routes.
    writeFile(folders.plugins + QStringLiteral("googlebooks_lookup.ini"), "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "\r\n");
    for (const char* code : {"9784000000000", "9784000000017", "9784000000024"})
        EXPECT_TRUE(run(QStringLiteral("googlebooks_lookup"), QString::fromLatin1(code)).isEmpty()) << code;
    EXPECT_FALSE(processStopFlag().isSet());
    // A 429 with a quota error body is the one case here that sets the stop flag and leaves the
    // code on the bulk list.
    server.route(googlePath(QStringLiteral("9784000000031")), {429, "{\"error\": {\"code\": 429, \"message\": \"Quota exceeded\"}}"});
    window.bulk = {QStringLiteral("9784000000031")};
    EXPECT_TRUE(run(QStringLiteral("googlebooks_lookup"), QStringLiteral("9784000000031")).isEmpty());
    EXPECT_TRUE(processStopFlag().isSet());
    EXPECT_EQ(window.bulk, QStringList{QStringLiteral("9784000000031")});
    // None of these cases shows the user a message.
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The default priority list over recorded answers: each source is asked in
// turn and fills what the ones before it left empty.
TEST_F(ShippedPluginTest, DefaultSourcesFindWhatOneAloneLacks)
{
    // The keyword search is installed too, but the default list holds only the three ISBN lookups,
    // in the order openBD, NDL, Google Books.
    for (const char* name : {"ndl_search", "googlebooks_lookup", "ndl_lookup", "openbd_lookup"})
        install(QLatin1String(name));
    PluginRegistry installed;
    DescribePlugins(installed, folders.plugins, messages);
    const QList<TDLLSet> list = defaultSearchPriorityList(installed);
    QStringList shown;
    for (const TDLLSet& plugin : list)
        shown.append(plugin.ShowName);
    ASSERT_EQ(shown, (QStringList{QStringLiteral("ISBN検索 openBD 本"), QStringLiteral("ISBN検索 NDL 本"),
                                  QStringLiteral("ISBN検索 Google Books")}));
    const QList<LookupPlugin> plugins = lookupPlugins(list, {}, folders.plugins);

    server.route(QStringLiteral("/v1/get?isbn=9784535585744"), {200, fixture(QStringLiteral("openbd/goark_9784535585744.json"))});
    // The bare paths answer every code without its own route: openBD with a null entry, the NDL
    // with no records, Google Books with zero items. The first case relies on this, since openBD
    // must report the NDL-only book as not found.
    server.route(QStringLiteral("/v1/get"), {200, "[null]"});
    server.route(ndlPath(QStringLiteral("9784334779146")),
                 {200, fixture(QStringLiteral("ndl/sru_isbn_9784334779146_recordPacking_string.xml"))});
    server.route(ndlPath(QStringLiteral("9784535585744")),
                 {200, ndlAnswer({{QStringLiteral("9784535585744"), QStringLiteral("食のリスク学"),
                                   QStringLiteral("ショク ノ リスクガク"), QStringLiteral("中西, 準子, 1938-"),
                                   QStringLiteral("ナカニシ, ジュンコ, 1938-")}})});
    // The NDL refuses this code, which the last case uses to test stopping.
    server.route(ndlPath(QStringLiteral("9784000000000")), {429, "Too Many Requests"});
    server.route(QStringLiteral("/api/sru"), {200, ndlAnswer({})});
    server.route(googlePath(QStringLiteral("0306406152")), {200, foreignGoogleAnswer()});
    server.route(QStringLiteral("/books/v1/volumes"), {200, "{\"kind\": \"books#volumes\", \"totalItems\": 0}"});

    using A = SourceAnswer;
    // answers lists each source's outcome in priority order. item and value name a field that the
    // source at index source filled, and a source of -1 skips that check. stopped says whether the
    // run must end with the stop flag set.
    const struct {
        const char* what;
        QString code;
        QList<SourceAnswer> answers;  // openBD, NDL, Google Books
        int item;                     // a field that must come from `source`
        QString value;
        int source;
        bool stopped;
    } cases[] = {
        {"only the NDL knows the book, and gives its reading", QStringLiteral("9784334779146"),
         {A::NotFound, A::Found, A::NotFound}, Item::TitleKana, QStringLiteral("ﾏﾖｲﾐﾁ"), 1, false},
        {"a foreign ISBN only Google Books knows", QStringLiteral("0-306-40615-2"),
         {A::NotFound, A::NotFound, A::Found}, Item::Title, QStringLiteral("Programming in Practice"), 2, false},
        {"openBD has no reading of the author: the NDL's fills it", QStringLiteral("9784535585744"),
         {A::Found, A::Found, A::NotFound}, Item::Author1Kana, QStringLiteral("ﾅｶﾆｼｼﾞｭﾝｺ"), 1, false},
        {"a refusal stops the run and puts the code back", QStringLiteral("9784000000000"),
         {A::NotFound, A::Failed, A::NotAsked}, 0, QString(), -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        processStopFlag().clear();
        window.bulk = {c.code};
        // Each case runs the full loop over the three plug-ins and reports one outcome per source;
        // after a Failed, the remaining sources are NotAsked.
        const LookupResult r = runCodeLookup(c.code, plugins, {folders.data, folders.exchange}, messages);
        QList<SourceAnswer> answers;
        for (const LookupSourceReport& source : r.sources)
            answers.append(source.answer);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(processStopFlag().isSet(), c.stopped);
        // A found book leaves the bulk list empty; a stopped run puts the code back.
        EXPECT_EQ(window.bulk, c.stopped ? QStringList{c.code} : QStringList{});
        if (c.source < 0)
            continue;
        EXPECT_EQ(r.fields[c.item], c.value);
        EXPECT_TRUE(r.sources[c.source].filledItems.contains(c.item));
    }
    // What openBD gave stays: the NDL only filled what it had left empty.
    processStopFlag().clear();
    const LookupResult both = runCodeLookup(QStringLiteral("9784535585744"), plugins, {folders.data, folders.exchange}, messages);
    // The author stays as openBD gave it, not in the NDL's form with a comma and dates.
    EXPECT_EQ(both.fields[Item::Author1], QStringLiteral("中西準子"));
    EXPECT_EQ(both.fields[Item::TitleKana], QStringLiteral("ｼｮｸﾉﾘｽｸｶﾞｸ : ﾊﾝﾗﾝｽﾙｱﾝｾﾞﾝｱﾝｼﾝｵﾖﾐﾄｸｼﾃﾝ"));
    EXPECT_FALSE(both.sources[1].filledItems.contains(Item::Title));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Once every field the fill permissions allow holds a value, the lookup
// asks no further source.
TEST_F(ShippedPluginTest, LookupStopsAskingOnceThePermittedFieldsAreFilled)
{
    install(QStringLiteral("openbd_lookup"));
    install(QStringLiteral("ndl_lookup"));
    server.route(QStringLiteral("/v1/get?isbn=9784780802047"),
                 {200, fixture(QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json"))});
    server.route(QStringLiteral("/api/sru"), {200, ndlAnswer({})});
    // Two sources named directly instead of through a priority list: openBD first, then the NDL.
    const QList<LookupPlugin> plugins = {
        {folders.plugins + QStringLiteral("openbd_lookup.so"), QStringLiteral("DownlaodFunc"), QStringLiteral("openBD")},
        {folders.plugins + QStringLiteral("ndl_lookup.so"), QStringLiteral("DownlaodFunc"), QStringLiteral("NDL")}};
    // Fill permissions, one per fetchable entry item, all false at first; only the entries set
    // here may be filled.
    std::array<bool, kFetchableEntryItems> onlyTitles{};
    onlyTitles[1] = onlyTitles[2] = true;  // the title and its reading
    const LookupResult r = runCodeLookup(QStringLiteral("9784780802047"), plugins, {folders.data, folders.exchange},
                                         messages, {}, onlyTitles);
    // openBD gives both permitted fields, so the result is complete, the NDL is never asked, and
    // one request reaches the server.
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.sources[1].answer, SourceAnswer::NotAsked);
    EXPECT_EQ(server.requests().size(), 1);

    // A permitted field openBD leaves empty (the series) sends the code on.
    onlyTitles[14] = true;
    // This time the NDL is asked and gets an empty answer from the /api/sru route, and the result
    // stays incomplete.
    const LookupResult more = runCodeLookup(QStringLiteral("9784780802047"), plugins, {folders.data, folders.exchange},
                                            messages, {}, onlyTitles);
    EXPECT_FALSE(more.complete);
    EXPECT_EQ(more.sources[1].answer, SourceAnswer::NotFound);
}

// Every plug-in the build ships: it registers with a name and a known kind,
// and an unknown or malformed request gives no record, without a crash and
// without reaching beyond the local server.
TEST_F(ShippedPluginTest, ConformanceOfEveryShippedPlugin)
{
    // Every service path answers with nothing found, so no argument can draw a record from the
    // server.
    server.route(QStringLiteral("/v1/get"), {200, "[null]"});
    server.route(QStringLiteral("/api/opensearch"), {200, fixture(QStringLiteral("ndl/opensearch_title_0hits.xml"))});
    server.route(QStringLiteral("/api/sru"), {200, ndlAnswer({})});
    server.route(QStringLiteral("/books/v1/volumes"), {200, "{\"kind\": \"books#volumes\", \"totalItems\": 0}"});
    // The shipped names come from a comma-separated build setting, with empty parts dropped.
    const QStringList names = QStringLiteral(QUILLERY_SHIPPED_PLUGINS).split(u',', Qt::SkipEmptyParts);
    // The four known plug-ins must be among them; any others are tested too.
    for (const char* shipped : {"openbd_lookup", "ndl_search", "ndl_lookup", "googlebooks_lookup"})
        EXPECT_TRUE(names.contains(QLatin1String(shipped))) << shipped;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        install(name);
        PluginRegistry registry;
        // A fresh registry each time, so the entry read next belongs to this plug-in.
        ASSERT_TRUE(RegisterPlugin(registry, folders.plugins, name + QStringLiteral(".so"), messages));
        const TDLLSet& plugin = registry.entry(1);
        EXPECT_FALSE(plugin.ShowName.isEmpty());
        EXPECT_FALSE(plugin.FuncName.isEmpty());
        // The start kind must be one of the five values 0 to 4, as text.
        EXPECT_TRUE(QStringList({"0", "1", "2", "3", "4"}).contains(plugin.Start));
        // A code with no book behind it, percent signs with empty lines, an empty string, a broken
        // ISBN, and 3000 nines.
        for (const QString& argument : {QStringLiteral("9784000000000"), QStringLiteral("%%%\r\n\r\n"), QString(),
                                        QStringLiteral("4-xyz"), QString(3000, u'9')}) {
            // A stale line is written before each run, so an exchange file left with content means
            // the plug-in wrote a record or did not empty it.
            writeFile(folders.exchange, "stale\r\n");
            EXPECT_TRUE(RunPluginWorker(folders.plugins + plugin.FilePath, plugin.FuncName, argument,
                                        {folders.data, folders.exchange}, messages));
            EXPECT_FALSE(QFileInfo::exists(folders.exchange) && QFileInfo(folders.exchange).size() > 0)
                << argument.left(20).toStdString();
        }
        // The plug-in file is removed, so only the next one is in the folder when it is installed.
        QFile::remove(folders.plugins + name + QStringLiteral(".so"));
    }
    // No run in the whole loop may raise a message.
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The lookup loop: an empty priority list runs the default plug-in, and a
// book's two bar codes fill what the service did not give.
TEST_F(ShippedPluginTest, LookupLoopWithTheDefaultPluginAndTwoBarCodes)
{
    install(QStringLiteral("openbd_lookup"));
    server.route(QStringLiteral("/v1/get?isbn=9784535585744"), {200, fixture(QStringLiteral("openbd/goark_9784535585744.json"))});
    AcquisitionSettings settings;
    // With an empty priority list, the package search setting supplies the single plug-in, here
    // openbd_lookup, shown under this name.
    settings.packageSearch.ShowName = QStringLiteral("既定");
    const QList<LookupPlugin> plugins = lookupPlugins({}, settings, folders.plugins);
    ASSERT_EQ(plugins.size(), 1);
    EXPECT_EQ(plugins[0].path, folders.plugins + QStringLiteral("openbd_lookup.so"));
    EXPECT_EQ(plugins[0].showName, QStringLiteral("既定"));

    // The stale line must not be taken as this lookup's result.
    writeFile(folders.exchange, "a stale record line of an earlier lookup\r\n");
    // Twenty-six digits: the ISBN 9784535585744 followed by a second bar code, 1923036024000.
    // openBD's answer for this book has no price or C-code, so kind code 3036 and price 2400 must
    // come from the digits of that second code.
    const LookupResult r = runCodeLookup(QStringLiteral("97845355857441923036024000"), plugins,
                                         {folders.data, folders.exchange}, messages);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.fields[Item::ISBN], QStringLiteral("9784535585744"));
    EXPECT_EQ(r.fields[Item::KindCD], QStringLiteral("3036"));
    EXPECT_EQ(r.fields[Item::Price], QStringLiteral("2400"));
    EXPECT_TRUE(r.fields[Item::Title].startsWith(QStringLiteral("食のリスク学")));

    server.route(QStringLiteral("/v1/get?isbn=9784000000000"), {200, "[null]"});
    // An answer of [null] means the book is not found.
    EXPECT_FALSE(runCodeLookup(QStringLiteral("9784000000000"), plugins, {folders.data, folders.exchange}, messages).found);
}

// The shipped plug-ins carry a copy of the core. Loading one and unloading it
// (as every data-folder load does) must leave the program's built-in preview
// template whole: a deleted template file is written again in full.
TEST(ShippedPluginsAndTheHost, UnloadedPluginLeavesTheBuiltInTemplateWhole)
{
    PluginRegistry registry;
    RecordingMessages messages;
    ASSERT_TRUE(RegisterPlugin(registry, QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR), QStringLiteral("openbd_lookup.so"),
                               messages));
    QTemporaryDir temp;
    // The temporary folder holds no template file, so reading must give the built-in text with no
    // error and write it to the folder.
    const PreviewTemplate read = readPreviewTemplate(temp.path());
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_TRUE(read.text.contains(QStringLiteral("<!--FrontCover-->")));
    // The file on disk, decoded, must equal the text returned, so the written copy is complete.
    EXPECT_EQ(decodeText(readFile(previewTemplatePath(temp.path()))), read.text);
}
