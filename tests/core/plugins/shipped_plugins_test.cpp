// The plug-ins shipped with the program, run by the host against a local
// server that replays recorded answers of openBD and the National Diet
// Library, and one conformance check over every plug-in the build produces.

#include "app/stop_flag.h"
#include "collection/item_numbers.h"
#include "collection/record.h"
#include "collection/record_line.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "plugins/code_lookup.h"
#include "plugins/host_services.h"
#include "plugins/http_download.h"
#include "plugins/plugin_registry.h"
#include "preview/preview_template_file.h"
#include "plugin_test_support.h"
#include "recording_plugin_window.h"
#include "support/local_http_server.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace quillery;
using namespace quillery::test;

namespace {

QString shippedPlugin(const QString& name)
{
    return QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR "/") + name + QStringLiteral(".so");
}

QByteArray fixture(const QString& name)
{
    return readFile(fixturePath(name));
}

class ShippedPluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        processStopFlag().clear();
        ProxySet direct;
        direct.Proxy = true;
        pluginServices().setProxy(direct);
    }
    void TearDown() override { processStopFlag().clear(); }

    // Installs a shipped plug-in whose companion file points at the local server.
    void install(const QString& name)
    {
        ASSERT_TRUE(QFile::copy(shippedPlugin(name), folders.plugins + name + QStringLiteral(".so")));
        writeFile(folders.plugins + name + QStringLiteral(".ini"),
                  "[Service]\r\nBaseUrl=" + server.url(QString()).toUtf8() + "/\r\n");
    }
    QStringList run(const QString& name, const QString& argument)
    {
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
    server.route(QStringLiteral("/v1/get?isbn=9784780802047"),
                 {200, fixture(QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json"))});
    window.bulk = {QStringLiteral("978-4-7808-0204-7")};
    const TBase r = lookUp(QStringLiteral("978-4-7808-0204-7"));
    EXPECT_TRUE(window.bulk.isEmpty());  // the code check took it off the bulk list
    EXPECT_EQ(field(r, Item::ISBN), QStringLiteral("9784780802047"));
    EXPECT_EQ(field(r, Item::Title), QStringLiteral("おにぎりレシピ101"));
    EXPECT_EQ(field(r, Item::TitleKana), QStringLiteral("オニギリレシピイチマルイチ"));
    EXPECT_EQ(field(r, Item::SubTitle), QStringLiteral("EVERYDAY ONIGIRI 101 Healthy, Easy Japanese Riceball Recipes")
                                            .replace(u',', u'，'));
    EXPECT_EQ(field(r, Item::Author1), QStringLiteral("山田　玲子"));
    EXPECT_EQ(field(r, Item::Author1Kana), QStringLiteral("ヤマダ レイコ"));
    EXPECT_FALSE(field(r, Item::Author2).isEmpty());
    EXPECT_TRUE(field(r, Item::OtherAuthor).contains(QStringLiteral("山田　玲子／著")));
    EXPECT_TRUE(field(r, Item::OtherAuthor).contains(QStringLiteral("／英訳")));
    EXPECT_EQ(field(r, Item::Publication), QStringLiteral("ポット出版"));
    EXPECT_EQ(field(r, Item::Price), QStringLiteral("1300"));
    EXPECT_EQ(field(r, Item::KindCD), QStringLiteral("0077"));
    EXPECT_EQ(field(r, Item::Size), QStringLiteral("A5"));
    EXPECT_EQ(field(r, Item::FirstY) + field(r, Item::FirstM) + field(r, Item::FirstD), QStringLiteral("20140408"));
    EXPECT_EQ(field(r, Item::Page), QStringLiteral("126"));
    EXPECT_EQ(field(r, Item::FrontCover), QStringLiteral("https://cover.openbd.jp/9784780802047.jpg"));
    EXPECT_FALSE(field(r, Item::Memo).isEmpty());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].startsWith("GET /v1/get?isbn=9784780802047 "));
}

TEST_F(ShippedPluginTest, OpenBdRecordsWithMissingParts)
{
    install(QStringLiteral("openbd_lookup"));
    server.route(QStringLiteral("/v1/get?isbn=9784797391398"), {200, fixture(QStringLiteral("openbd/goark_9784797391398.json"))});
    server.route(QStringLiteral("/v1/get?isbn=9784535585744"), {200, fixture(QStringLiteral("openbd/goark_9784535585744.json"))});
    server.route(QStringLiteral("/v1/get?isbn=9784797369915"), {200, fixture(QStringLiteral("openbd/goark_9784797369915.json"))});
    server.route(QStringLiteral("/v1/get?isbn=9784062630863"),
                 {200, fixture(QStringLiteral("openbd/kyoshidajp_get_multi_9784062630863_9784062144490.json"))});

    const TBase full = lookUp(QStringLiteral("9784797391398"));
    EXPECT_EQ(field(full, Item::Publication), QStringLiteral("ＳＢクリエイティブ"));  // full width kept
    EXPECT_EQ(field(full, Item::Price), QStringLiteral("1500"));
    EXPECT_EQ(field(full, Item::KindCD), QStringLiteral("0041"));
    EXPECT_EQ(field(full, Item::Size), QStringLiteral("四六"));
    EXPECT_EQ(field(full, Item::Author1Kana), QStringLiteral("ユウキヒロシ"));

    // No price, no C-code, no publication date in the ONIX part, height only.
    const TBase sparse = lookUp(QStringLiteral("9784535585744"));
    EXPECT_TRUE(field(sparse, Item::Title).startsWith(QStringLiteral("食のリスク学")));
    EXPECT_TRUE(field(sparse, Item::Price).isEmpty());
    EXPECT_TRUE(field(sparse, Item::KindCD).isEmpty());
    EXPECT_TRUE(field(sparse, Item::Author1Kana).isEmpty());

    // The label lives only in the ONIX collection.
    EXPECT_EQ(field(lookUp(QStringLiteral("9784797369915")), Item::Labels), QStringLiteral("GA文庫"));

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
    server.route(QStringLiteral("/v1/get?isbn=9784000000017"), {200, "[{\"summary\": "});  // cut off
    server.route(QStringLiteral("/v1/get?isbn=9784000000024"), {429, "busy"});
    writeFile(folders.exchange, "stale line from the last lookup\r\n");
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("9784000000000")).isEmpty());
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("9784000000017")).isEmpty());
    EXPECT_FALSE(processStopFlag().isSet());
    window.bulk = {QStringLiteral("9784000000024")};
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("9784000000024")).isEmpty());
    EXPECT_TRUE(processStopFlag().isSet());  // refused by the service: a network failure
    EXPECT_EQ(window.bulk, QStringList{QStringLiteral("9784000000024")});  // put back for another try
    processStopFlag().clear();
    EXPECT_TRUE(run(QStringLiteral("openbd_lookup"), QStringLiteral("not a code")).isEmpty());
    EXPECT_EQ(server.requests().size(), 3);  // an invalid code asks nobody
}

TEST_F(ShippedPluginTest, NdlKeywordSearchGivesIsbns)
{
    install(QStringLiteral("ndl_search"));
    server.route(QStringLiteral("/api/opensearch"),
                 {200, fixture(QStringLiteral("ndl/opensearch_title_CleanArchitecture_1hit.xml"))});
    const QString request = PercentEncode(u"Clean Architecture") + QStringLiteral(" \r\n \r\n") + PercentEncode(u"KADOKAWA")
                            + QStringLiteral(" \r\n");
    EXPECT_EQ(run(QStringLiteral("ndl_search"), request), QStringList{QStringLiteral("9784048930659")});
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray line = server.requests()[0].left(server.requests()[0].indexOf("\r\n"));
    const QUrlQuery query(QUrl(QString::fromUtf8(line.split(' ')[1])).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded), QStringLiteral("Clean Architecture"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("publisher"), QUrl::FullyDecoded), QStringLiteral("KADOKAWA"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("creator")));
}

TEST_F(ShippedPluginTest, NdlNewReleaseSearchAndLongLists)
{
    install(QStringLiteral("ndl_search"));
    server.route(QStringLiteral("/api/opensearch"),
                 {200, fixture(QStringLiteral("ndl/opensearch_title_MeitanteiConan_200items.xml"))});
    const QString request = QStringLiteral(" \r\n") + PercentEncode(u"青山剛昌") + QStringLiteral(" \r\n \r\n2024\r\n5");
    const QStringList isbns = run(QStringLiteral("ndl_search"), request);
    EXPECT_GT(isbns.size(), 50);
    EXPECT_EQ(isbns.first(), QStringLiteral("9784408632803"));
    EXPECT_TRUE(isbns.contains(QStringLiteral("9784636251562")));  // "4-636-25156-3" as ISBN-13
    EXPECT_EQ(isbns.size(), QSet<QString>(isbns.begin(), isbns.end()).size());
    const QByteArray line = server.requests()[0].left(server.requests()[0].indexOf("\r\n"));
    const QUrlQuery query(QUrl(QString::fromUtf8(line.split(' ')[1])).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("creator"), QUrl::FullyDecoded), QStringLiteral("青山剛昌"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("from")), QStringLiteral("2024-05"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("until")), QStringLiteral("2024-05"));

    server.route(QStringLiteral("/api/opensearch"), {200, fixture(QStringLiteral("ndl/opensearch_title_0hits.xml"))});
    EXPECT_TRUE(run(QStringLiteral("ndl_search"), request).isEmpty());
    EXPECT_TRUE(run(QStringLiteral("ndl_search"), QStringLiteral(" \r\n \r\n \r\n")).isEmpty());  // nothing to ask
    EXPECT_EQ(server.requests().size(), 2);
}

// Every plug-in the build ships: it registers with a name and a known kind,
// and an unknown or malformed request gives no record, without a crash and
// without reaching beyond the local server.
TEST_F(ShippedPluginTest, ConformanceOfEveryShippedPlugin)
{
    server.route(QStringLiteral("/v1/get"), {200, "[null]"});
    server.route(QStringLiteral("/api/opensearch"), {200, fixture(QStringLiteral("ndl/opensearch_title_0hits.xml"))});
    const QStringList names = QStringLiteral(QUILLERY_SHIPPED_PLUGINS).split(u',', Qt::SkipEmptyParts);
    ASSERT_GE(names.size(), 2);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        install(name);
        PluginRegistry registry;
        ASSERT_TRUE(RegisterPlugin(registry, folders.plugins, name + QStringLiteral(".so"), messages));
        const TDLLSet& plugin = registry.entry(1);
        EXPECT_FALSE(plugin.ShowName.isEmpty());
        EXPECT_FALSE(plugin.FuncName.isEmpty());
        EXPECT_TRUE(QStringList({"0", "1", "2", "3", "4"}).contains(plugin.Start));
        for (const QString& argument : {QStringLiteral("9784000000000"), QStringLiteral("%%%\r\n\r\n"), QString(),
                                        QStringLiteral("4-xyz"), QString(3000, u'9')}) {
            writeFile(folders.exchange, "stale\r\n");
            EXPECT_TRUE(RunPluginWorker(folders.plugins + plugin.FilePath, plugin.FuncName, argument,
                                        {folders.data, folders.exchange}, messages));
            EXPECT_FALSE(QFileInfo::exists(folders.exchange) && QFileInfo(folders.exchange).size() > 0)
                << argument.left(20).toStdString();
        }
        QFile::remove(folders.plugins + name + QStringLiteral(".so"));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The lookup loop: an empty priority list runs the default plug-in, and a
// book's two bar codes fill what the service did not give.
TEST_F(ShippedPluginTest, LookupLoopWithTheDefaultPluginAndTwoBarCodes)
{
    install(QStringLiteral("openbd_lookup"));
    server.route(QStringLiteral("/v1/get?isbn=9784535585744"), {200, fixture(QStringLiteral("openbd/goark_9784535585744.json"))});
    AcquisitionSettings settings;
    settings.packageSearch.ShowName = QStringLiteral("既定");
    const QList<LookupPlugin> plugins = lookupPlugins({}, settings, folders.plugins);
    ASSERT_EQ(plugins.size(), 1);
    EXPECT_EQ(plugins[0].path, folders.plugins + QStringLiteral("openbd_lookup.so"));
    EXPECT_EQ(plugins[0].showName, QStringLiteral("既定"));

    writeFile(folders.exchange, "a stale record line of an earlier lookup\r\n");
    const LookupResult r = runCodeLookup(QStringLiteral("97845355857441923036024000"), plugins,
                                         {folders.data, folders.exchange}, messages);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.fields[Item::ISBN], QStringLiteral("9784535585744"));
    EXPECT_EQ(r.fields[Item::KindCD], QStringLiteral("3036"));
    EXPECT_EQ(r.fields[Item::Price], QStringLiteral("2400"));
    EXPECT_TRUE(r.fields[Item::Title].startsWith(QStringLiteral("食のリスク学")));

    server.route(QStringLiteral("/v1/get?isbn=9784000000000"), {200, "[null]"});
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
    const PreviewTemplate read = readPreviewTemplate(temp.path());
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_TRUE(read.text.contains(QStringLiteral("<!--FrontCover-->")));
    EXPECT_EQ(decodeText(readFile(previewTemplatePath(temp.path()))), read.text);
}
