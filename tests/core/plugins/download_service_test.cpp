// The download service toward the services it asks: one request at a time
// per host with a pause between them, and https verified against the
// trusted authorities (an https server of the tests with a certificate made
// here).

#include "app/stop_flag.h"
#include "plugins/http_download.h"
#include "plugins/request_pacing.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace quillery;
using namespace quillery::test;
using namespace std::chrono_literals;

namespace {

HttpResult fetch(const QString& address, QByteArray* body = nullptr, int giveUpAfterMs = 0)
{
    ProxySet direct;
    direct.Proxy = true;  // on without an address: direct, whatever the environment says
    return httpGet(
        direct, address,
        [&](QByteArrayView chunk) {
            if (body)
                body->append(chunk);
            return true;
        },
        giveUpAfterMs);
}

class PacingTest : public ::testing::Test {
protected:
    void SetUp() override { processStopFlag().clear(); }
    void TearDown() override
    {
        setRequestPause(std::chrono::milliseconds(kDefaultRequestPauseMs));
        processStopFlag().clear();
    }
    LocalHttpServer server;
};

}  // namespace

TEST_F(PacingTest, RequestsToOneHostTakeTurnsWithThePauseBetween)
{
    constexpr auto pause = 120ms;
    setRequestPause(pause);
    server.route(QStringLiteral("/slow"), {200, "slow answer", -1, 200});
    // Two lookup threads ask the same service at once.
    HttpOutcome outcomes[2] = {};
    std::thread first([&] { outcomes[0] = fetch(server.url(QStringLiteral("/slow"))).outcome; });
    std::thread second([&] { outcomes[1] = fetch(server.url(QStringLiteral("/slow?again"))).outcome; });
    first.join();
    second.join();
    EXPECT_EQ(outcomes[0], HttpOutcome::Complete);
    EXPECT_EQ(outcomes[1], HttpOutcome::Complete);
    const QList<ServedTimes> times = server.servedTimes();
    ASSERT_EQ(times.size(), 2);
    // The second arrived only after the first had been answered, and the
    // pause after that.
    EXPECT_GE(times[1].received - times[0].answering, pause);
}

TEST_F(PacingTest, StopOrTheCallersPatienceEndsTheWaitForTheTurn)
{
    setRequestPause(30s);
    server.route(QStringLiteral("/page"), {200, "page"});
    ASSERT_EQ(fetch(server.url(QStringLiteral("/page"))).outcome, HttpOutcome::Complete);

    // A cover download gives up while it waits: nothing fetched, nothing failed.
    const HttpResult patient = fetch(server.url(QStringLiteral("/page")), nullptr, 200);
    EXPECT_EQ(patient.outcome, HttpOutcome::ReadFailed);
    EXPECT_FALSE(processStopFlag().isSet());

    // Stop pressed while a lookup waits: the request is never sent.
    std::thread stopper([] {
        std::this_thread::sleep_for(300ms);
        processStopFlag().set();
    });
    const HttpResult stopped = fetch(server.url(QStringLiteral("/page")));
    stopper.join();
    EXPECT_EQ(stopped.outcome, HttpOutcome::AddressFailed);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(RequestHostKeyTest, SchemeHostAndPortNameTheService)
{
    EXPECT_EQ(requestHostKey(QUrl(QStringLiteral("http://api.example.jp/v1/get?isbn=1"))),
              QStringLiteral("http://api.example.jp:80"));
    EXPECT_EQ(requestHostKey(QUrl(QStringLiteral("https://api.example.jp/x"))), QStringLiteral("https://api.example.jp:443"));
    EXPECT_EQ(requestHostKey(QUrl(QStringLiteral("http://127.0.0.1:8080/a"))), QStringLiteral("http://127.0.0.1:8080"));
}

namespace {

// tests/support/https_server.py on a certificate for 127.0.0.1 made by
// openssl for this test; stopped when this goes.
class HttpsServer {
public:
    HttpsServer()
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (openssl.isEmpty() || python.isEmpty())
            return;
        QProcess make;
        make.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                             "-keyout", key(), "-out", certificate()});
        if (!make.waitForFinished(30000) || make.exitCode() != 0)
            return;
        server_.start(python, {QStringLiteral(QUILLERY_TEST_SUPPORT_DIR "/https_server.py"), certificate(), key()});
        if (server_.waitForReadyRead(10000))
            port_ = server_.readLine().trimmed().toInt();
    }
    ~HttpsServer()
    {
        server_.kill();
        server_.waitForFinished(3000);
    }
    bool running() const { return port_ > 0; }
    QString certificate() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    QString url(const QString& host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("https://%1:%2/page").arg(host).arg(port_);
    }

private:
    QString key() const { return dir_.filePath(QStringLiteral("key.pem")); }

    QTemporaryDir dir_;
    QProcess server_;
    int port_ = 0;
};

}  // namespace

TEST(HttpsTest, CertificatesAreVerifiedAgainstTheTrustedAuthorities)
{
    processStopFlag().clear();
    HttpsServer server;
    ASSERT_TRUE(server.running()) << "openssl and python3 are needed";
    const ScopedEnv noSslFile("SSL_CERT_FILE", QString());
    {
        // The system's authorities do not know the test's certificate.
        const ScopedEnv systemAuthorities("CURL_CA_BUNDLE", QString());
        const HttpResult refused = fetch(server.url());
        EXPECT_EQ(refused.outcome, HttpOutcome::AddressFailed);
        EXPECT_EQ(refused.error, QStringLiteral("https の証明書を確認できませんでした。"));
        EXPECT_TRUE(processStopFlag().isSet());
        processStopFlag().clear();
    }
    const ScopedEnv testAuthority("CURL_CA_BUNDLE", server.certificate());
    QByteArray body;
    EXPECT_EQ(fetch(server.url(), &body).outcome, HttpOutcome::Complete);
    EXPECT_EQ(body, "secure body");
    // Trusted, but issued for another name: still refused.
    const HttpResult otherName = fetch(server.url(QStringLiteral("localhost")));
    EXPECT_EQ(otherName.outcome, HttpOutcome::AddressFailed);
    EXPECT_EQ(otherName.error, QStringLiteral("https の証明書を確認できませんでした。"));
    processStopFlag().clear();
}
