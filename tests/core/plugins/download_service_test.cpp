// The download service toward the services it asks: an answer is whole or a
// failure with its cause, one request at a time per host with a pause
// between them, and https verified against the trusted authorities (an
// https server of the tests with a certificate made here).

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
    EXPECT_EQ(patient.outcome, HttpOutcome::Ended);
    EXPECT_FALSE(processStopFlag().isSet());

    // Stop pressed while a lookup waits for the pause: the wait ends then,
    // not when the pause is over, and the request is never sent.
    const auto started = std::chrono::steady_clock::now();
    std::thread stopper([] {
        std::this_thread::sleep_for(300ms);
        processStopFlag().set();
    });
    const HttpResult stopped = fetch(server.url(QStringLiteral("/page")));
    stopper.join();
    EXPECT_TRUE(stopped.stopped());
    // The next request with the flag still set does not wait at all.
    EXPECT_TRUE(fetch(server.url(QStringLiteral("/page"))).stopped());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_EQ(server.requests().size(), 1);
}

namespace {

class AnswerTest : public PacingTest {
protected:
    void SetUp() override
    {
        PacingTest::SetUp();
        setRequestPause(0ms);
        setHttpTimeout(500ms);
    }
    void TearDown() override
    {
        setHttpTimeout(std::chrono::milliseconds(kHttpTimeoutMs));
        PacingTest::TearDown();
    }
};

}  // namespace

TEST_F(AnswerTest, AnAnswerIsWholeOrAFailureWithItsCause)
{
    const QByteArray body = "[{\"summary\":{\"isbn\":\"9784780802047\",\"title\":\"おにぎり\"}}]";
    struct Case {
        const char* name;
        HttpRoute route;
        std::optional<FailureCause> cause;  // none: complete
        long status = 0;
    };
    const Case cases[] = {
        {"whole", {200, body}, std::nullopt},
        {"whole in chunks", {200, body, -1, 0, -1, true}, std::nullopt},
        // The server keeps the connection open and sends no more: the
        // time-out ends it, also when the body never began.
        {"stall after the head", {200, body, 0}, FailureCause::TimedOut},
        {"stall in the body", {200, body, 10}, FailureCause::TimedOut},
        {"slow to answer", {200, body, -1, 1500}, FailureCause::TimedOut},
        {"fewer bytes than promised", {200, body, -1, 0, 10}, FailureCause::CutShort},
        {"chunks cut off", {200, body, -1, 0, 20, true}, FailureCause::CutShort},
        {"closed after the head", {200, body, -1, 0, 0, true}, FailureCause::CutShort},
        {"too many requests", {429, "busy"}, FailureCause::Refused, 429},
        {"server error", {503, "down"}, FailureCause::Refused, 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processStopFlag().clear();
        const QString path = QStringLiteral("/") + QString::fromLatin1(c.name).replace(u' ', u'-');
        server.route(path, c.route);
        QByteArray received;
        const HttpResult r = fetch(server.url(path), &received);
        if (!c.cause) {
            EXPECT_EQ(r.outcome, HttpOutcome::Complete);
            EXPECT_EQ(received, body);
            EXPECT_FALSE(processStopFlag().isSet());
            continue;
        }
        EXPECT_EQ(r.outcome, HttpOutcome::Failed);
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(r.failure->cause, *c.cause) << failureCauseText(*r.failure).toStdString();
        EXPECT_EQ(r.failure->status, c.status);
        EXPECT_TRUE(processStopFlag().isSet());  // a failure stops the run
    }

    processStopFlag().clear();
    const HttpResult closed = fetch(QStringLiteral("http://127.0.0.1:%1/").arg(unusedLocalPort()));
    ASSERT_TRUE(closed.failure);
    EXPECT_EQ(failureText(*closed.failure), QStringLiteral("接続できませんでした。\r\n接続を拒否されました。"));
    EXPECT_TRUE(processStopFlag().isSet());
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
        ASSERT_TRUE(refused.failure);
        EXPECT_EQ(refused.failure->cause, FailureCause::NoConnection);
        EXPECT_EQ(refused.failure->detail, QStringLiteral("https の証明書を確認できませんでした。"));
        EXPECT_TRUE(processStopFlag().isSet());
        processStopFlag().clear();
    }
    const ScopedEnv testAuthority("CURL_CA_BUNDLE", server.certificate());
    QByteArray body;
    EXPECT_EQ(fetch(server.url(), &body).outcome, HttpOutcome::Complete);
    EXPECT_EQ(body, "secure body");
    // Trusted, but issued for another name: still refused.
    const HttpResult otherName = fetch(server.url(QStringLiteral("localhost")));
    ASSERT_TRUE(otherName.failure);
    EXPECT_EQ(otherName.failure->detail, QStringLiteral("https の証明書を確認できませんでした。"));
    processStopFlag().clear();
}
