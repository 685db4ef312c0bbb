// The proxy modes of the download service against a real proxy (tinyproxy,
// started here on 127.0.0.1) and the tests' own HTTP server. A request that
// went through the proxy arrives with the proxy's "Via" header.

#include "app/stop_flag.h"
#include "plugins/http_download.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Opens a TCP socket and tries to connect to the loopback port, closing the socket either way;
// this polls until tinyproxy is listening.
bool acceptsConnections(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// tinyproxy in the foreground on a free port of 127.0.0.1, stopped when this
// goes; optionally asking for Basic authentication.
class TinyProxy {
public:
    explicit TinyProxy(const QString& user = {}, const QString& password = {})
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {"/usr/bin", "/usr/sbin"});
        if (program.isEmpty())
            return;
        port_ = unusedLocalPort();
        QByteArray conf = "Port " + QByteArray::number(port_) + "\nListen 127.0.0.1\nTimeout 10\nAllow 127.0.0.1\n"
                          "MaxClients 10\nLogLevel Info\n";
        if (!user.isEmpty())
            conf += "BasicAuth " + user.toUtf8() + ' ' + password.toUtf8() + '\n';
        const QString confPath = dir_.filePath(QStringLiteral("tinyproxy.conf"));
        writeFile(confPath, conf);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(dir_.filePath(QStringLiteral("tinyproxy.log")));
        process_.start(program, {QStringLiteral("-d"), QStringLiteral("-c"), confPath});
        process_.waitForStarted(5000);
        // Waits up to 100 × 50 ms = 5 s for the port to accept, since the process starts before it
        // listens.
        for (int i = 0; i < 100 && !acceptsConnections(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Asks tinyproxy to stop, kills it after 3 s, then waits briefly so no process outlives the
    // test.
    ~TinyProxy()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(1000);
    }
    // True only when a port was chosen and the process is still up.
    bool running() const { return port_ != 0 && process_.state() == QProcess::Running; }
    int port() const { return port_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};

class ProxyTest : public ::testing::Test {
protected:
    // The stop flag is cleared before and after each test, because failed fetches set it and a set
    // flag keeps new requests from starting.
    void SetUp() override
    {
        processStopFlag().clear();
        server.route(QStringLiteral("/page"), {200, "page body"});
    }
    void TearDown() override
    {
        processStopFlag().clear();
        // Environment proxy settings made by a test must not reach the next one.
        qunsetenv("http_proxy");
        qunsetenv("no_proxy");
    }
    ProxySet throughProxy(const TinyProxy& proxy)
    {
        ProxySet p;
        p.Proxy = true;
        p.Address = QStringLiteral("127.0.0.1");
        p.Port = QString::number(proxy.port());
        return p;
    }
    // Fetches /page; true when the body came. *head gets the request head the
    // server saw.
    bool fetch(const ProxySet& proxy, QByteArray* head = nullptr, const QString& host = QStringLiteral("127.0.0.1"))
    {
        QByteArray body;
        const QString address = QStringLiteral("http://%1:%2/page").arg(host).arg(server.port());
        // The callback appends each chunk of the body and returns true.
        const HttpResult r = httpGet(proxy, address, [&](QByteArrayView c) {
            body.append(c);
            return true;
        });
        if (head)
            *head = server.requests().value(server.requests().size() - 1);
        // Success needs both a complete outcome and exactly the served body.
        return r.outcome == HttpOutcome::Complete && body == "page body";
    }

    LocalHttpServer server;
};

}  // namespace

TEST_F(ProxyTest, AddressAndPortSendTheRequestThroughTheProxy)
{
    TinyProxy proxy;
    ASSERT_TRUE(proxy.running()) << "tinyproxy is needed (scripts/install-deps.sh)";
    QByteArray head;
    ASSERT_TRUE(fetch(throughProxy(proxy), &head));
    // Only a request that passed through tinyproxy carries its "Via" header.
    EXPECT_TRUE(head.contains("Via: ")) << head.constData();
}

TEST_F(ProxyTest, LocalBypassGoesDirectForLocalAndDotlessHosts)
{
    TinyProxy proxy;
    ASSERT_TRUE(proxy.running());
    ProxySet settings = throughProxy(proxy);
    settings.Local = true;
    QByteArray head;
    ASSERT_TRUE(fetch(settings, &head));
    EXPECT_FALSE(head.contains("Via: "));
    ASSERT_TRUE(fetch(settings, &head, QStringLiteral("localhost")));
    EXPECT_FALSE(head.contains("Via: "));
}

TEST_F(ProxyTest, BasicAuthenticationGoesToTheProxyOnly)
{
    TinyProxy proxy(QStringLiteral("taro"), QStringLiteral("s3cret"));
    ASSERT_TRUE(proxy.running());
    ProxySet settings = throughProxy(proxy);

    // Without credentials, the proxy refuses the request: the fetch fails and the stop flag is
    // raised.
    EXPECT_FALSE(fetch(settings));  // refused by the proxy: a network failure
    EXPECT_TRUE(processStopFlag().isSet());
    processStopFlag().clear();

    settings.User = QStringLiteral("taro");
    settings.Pass = QStringLiteral("wrong");
    EXPECT_FALSE(fetch(settings));
    processStopFlag().clear();  // with the flag set no request would start

    settings.Pass = QStringLiteral("s3cret");
    QByteArray head;
    ASSERT_TRUE(fetch(settings, &head));
    EXPECT_TRUE(head.contains("Via: "));
    // The credentials reach the proxy, and no Authorization header is passed on to the server.
    EXPECT_FALSE(head.toLower().contains("authorization"));
}

TEST_F(ProxyTest, ProxyOnWithoutAddressIgnoresTheEnvironment)
{
    // The environment points at a port where nothing listens, so the fetch succeeds only if it
    // ignores the environment and goes direct.
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(unusedLocalPort()).toUtf8());
    ProxySet direct;
    direct.Proxy = true;
    EXPECT_TRUE(fetch(direct));
}

TEST_F(ProxyTest, ProxyOffFollowsTheEnvironment)
{
    TinyProxy proxy;
    ASSERT_TRUE(proxy.running());
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toUtf8());
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    QByteArray head;
    // A default ProxySet has the proxy switched off.
    ASSERT_TRUE(fetch(ProxySet{}, &head));
    EXPECT_TRUE(head.contains("Via: "));
}

TEST_F(ProxyTest, UnreachableProxyIsANetworkFailure)
{
    ProxySet settings;
    settings.Proxy = true;
    settings.Address = QStringLiteral("127.0.0.1");
    // Nothing listens on this port, so the connection fails and the stop flag is raised.
    settings.Port = QString::number(unusedLocalPort());
    EXPECT_FALSE(fetch(settings));
    EXPECT_TRUE(processStopFlag().isSet());
}
