// Who gets an answer: the token once in the address (then a cookie), the
// cookie, a bearer header; everyone else 401 and no data, and an address
// that tries wrong tokens waits longer each time.

#include "pocket_access.h"
#include "pocket_replies.h"
#include "pocket_server_fixture.h"

#include <QThread>

using namespace quillery;
using namespace quillery::test;

TEST_F(PocketServerTest, TokenInTheAddressSetsTheCookieAndLeavesTheAddress)
{
    const HttpReply page = get("/?token=" + kToken, {});
    EXPECT_EQ(page.status, 303);
    EXPECT_EQ(page.header("Location"), "/");
    EXPECT_EQ(page.header("Set-Cookie"), "quillery_token=" + kToken + "; HttpOnly; SameSite=Strict; Path=/");

    const HttpReply api = get("/api/search?q=%E9%8A%80%E6%B2%B3&token=" + kToken + "&x=1", {});
    EXPECT_EQ(api.status, 303);
    EXPECT_EQ(api.header("Location"), "/api/search?q=%E9%8A%80%E6%B2%B3&x=1");

    const HttpReply withCookie = get("/", {{"Cookie", "other=1; quillery_token=" + kToken}});
    EXPECT_EQ(withCookie.status, 200);
    EXPECT_EQ(withCookie.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_TRUE(withCookie.body.contains("<!DOCTYPE html>"));
    EXPECT_TRUE(withCookie.header("Content-Security-Policy").startsWith("default-src 'none'; script-src 'self';"));
    EXPECT_EQ(withCookie.header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(withCookie.header("Referrer-Policy"), "no-referrer");

    EXPECT_EQ(get("/api/owned?code=9784101010014", {{"authorization", "bearer " + kToken}}).status, 200);
}

TEST_F(PocketServerTest, WithoutTheTokenOnly401AndNoData)
{
    const QList<QByteArray> targets = {"/", "/app.js", "/api/search?q=%E5%9D%8A", "/api/owned?code=9784101010014",
                                       "/api/series?title=x", "/api/volume/0", "/cover/0", "/no/such/path"};
    for (const QByteArray& target : targets) {
        const HttpReply r = get(target, {});
        EXPECT_EQ(r.status, 401) << target.constData();
        EXPECT_FALSE(r.body.contains("坊っちゃん")) << target.constData();
        EXPECT_TRUE(QString::fromUtf8(r.body).contains(unauthorizedMessage())) << target.constData();
        if (target.startsWith("/api/")) {
            EXPECT_EQ(r.json(), QJsonObject({{"error", unauthorizedMessage()}}));
            EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
        } else {
            EXPECT_TRUE(r.header("Content-Type").startsWith("text/html"));
        }
    }
    // An empty bearer or cookie is no token either (and costs no penalty).
    EXPECT_EQ(get("/api/volume/0", {{"Authorization", "Bearer "}}).status, 401);
    EXPECT_EQ(get("/api/volume/0", {{"Cookie", "quillery_token="}}).status, 401);
    EXPECT_EQ(get("/api/volume/0").status, 200);
}

TEST_F(PocketServerTest, WrongTokensAreRefusedForAGrowingWhile)
{
    const QList<HeaderList> wrongWays = {
        {{"Authorization", "Bearer " + kToken + "x"}},
        {{"Cookie", "quillery_token=" + kToken.left(kToken.size() - 1)}},
        {},  // the token in the address, below
    };
    for (qsizetype i = 0; i < wrongWays.size(); ++i) {
        const HttpReply wrong = get(i == 2 ? "/?token=wrong" : "/api/volume/0", wrongWays[i]);
        EXPECT_EQ(wrong.status, 401) << i;
        EXPECT_TRUE(wrong.header("Set-Cookie").isEmpty());
        EXPECT_FALSE(wrong.body.contains("坊っちゃん"));
        // Right away even the right token is refused ...
        const HttpReply refused = get("/api/volume/0");
        EXPECT_EQ(refused.status, 429) << i;
        EXPECT_FALSE(refused.json()["error"].toString().isEmpty());
        EXPECT_GE(refused.header("Retry-After").toInt(), 1);
        // ... until the penalty of this many failures has passed.
        QThread::msleep(PocketAccess::penaltyMs(int(i) + 1) + 100);
    }
    // The penalty grew with each failure in a row (200, 400, 600 ms);
    // the right token clears it.
    EXPECT_EQ(get("/api/volume/0").status, 200);
    EXPECT_EQ(get("/api/volume/0", wrongWays[0]).status, 401);
    QThread::msleep(PocketAccess::penaltyMs(1) + 100);
    EXPECT_EQ(get("/api/volume/0").status, 200);
}

TEST(PocketAccessRules, PenaltyGrowsToACapAndComparisonsAreExact)
{
    EXPECT_EQ(PocketAccess::penaltyMs(1), 200);
    EXPECT_EQ(PocketAccess::penaltyMs(3), 600);
    EXPECT_EQ(PocketAccess::penaltyMs(1000), 5000);
    EXPECT_TRUE(sameBytes("abc", "abc"));
    EXPECT_FALSE(sameBytes("abc", "abd"));
    EXPECT_FALSE(sameBytes("abc", "abcd"));
    EXPECT_EQ(cookieValue("a=1; quillery_token=xyz; b=2", "quillery_token"), "xyz");
    EXPECT_EQ(cookieValue("xquillery_token=1", "quillery_token"), "");
}

TEST(PocketServerStart, RefusesAWeakTokenAndAPortInUse)
{
    QTemporaryDir data, program;
    PocketServer first(data.path(), ProgramPaths::forProgramFolder(program.path()));
    QString error;
    EXPECT_FALSE(first.start({QHostAddress::LocalHost, 0, QStringLiteral("short")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("トークン")));
    EXPECT_FALSE(first.isRunning());
    ASSERT_TRUE(first.start({QHostAddress::LocalHost, 0, QString::fromLatin1(kToken)}, &error));
    EXPECT_EQ(first.pageAddress().toString(),
              QStringLiteral("http://127.0.0.1:%1/?token=%2").arg(first.port()).arg(QString::fromLatin1(kToken)));
    PocketServer second(data.path(), ProgramPaths::forProgramFolder(program.path()));
    EXPECT_FALSE(second.start({QHostAddress::LocalHost, first.port(), QString::fromLatin1(kToken)}, &error));
    EXPECT_TRUE(error.contains(QString::number(first.port()))) << error.toStdString();
    first.stop();
    EXPECT_FALSE(first.isRunning());
    EXPECT_TRUE(makePocketToken().size() == 43);
    EXPECT_NE(makePocketToken(), makePocketToken());
}
