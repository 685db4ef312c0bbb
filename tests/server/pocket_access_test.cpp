// Who gets an answer: the token once in the address (then a cookie), the
// cookie, a bearer header; everyone else 401 and no data, and an address
// that tries wrong tokens waits longer each time.

#include "pocket_access.h"
#include "pocket_replies.h"
#include "pocket_server_fixture.h"
#include "pocket/pocket_token.h"

#include <QElapsedTimer>
#include <QThread>

using namespace quillery;
using namespace quillery::test;

TEST_F(PocketServerTest, TokenInTheAddressSetsTheCookieAndLeavesTheAddress)
{
    // The token arrives only in the query. The reply is a 303 back to the same path without it,
    // and the cookie set is HttpOnly, SameSite=Strict and scoped to the whole site, so later
    // requests carry the token while the address bar no longer shows it.
    const HttpReply page = get("/?token=" + kToken, {});
    EXPECT_EQ(page.status, 303);
    EXPECT_EQ(page.header("Location"), "/");
    EXPECT_EQ(page.header("Set-Cookie"), "quillery_token=" + kToken + "; HttpOnly; SameSite=Strict; Path=/");

    // Only the token parameter is taken out. q keeps its percent-encoded bytes as sent and x=1
    // stays in its place, giving "/api/search?q=...&x=1".
    const HttpReply api = get("/api/search?q=%E9%8A%80%E6%B2%B3&token=" + kToken + "&x=1", {});
    EXPECT_EQ(api.status, 303);
    EXPECT_EQ(api.header("Location"), "/api/search?q=%E9%8A%80%E6%B2%B3&x=1");

    // The cookie is found after another one in the same header, and the page answer also carries
    // the content security policy and the nosniff and no-referrer headers.
    const HttpReply withCookie = get("/", {{"Cookie", "other=1; quillery_token=" + kToken}});
    EXPECT_EQ(withCookie.status, 200);
    EXPECT_EQ(withCookie.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_TRUE(withCookie.body.contains("<!DOCTYPE html>"));
    EXPECT_TRUE(withCookie.header("Content-Security-Policy").startsWith("default-src 'none'; script-src 'self';"));
    EXPECT_EQ(withCookie.header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(withCookie.header("Referrer-Policy"), "no-referrer");

    // The header name and the scheme are matched without regard to case, so lower-case
    // "authorization" and "bearer" still let the request through.
    EXPECT_EQ(get("/api/owned?code=9784101010014", {{"authorization", "bearer " + kToken}}).status, 200);
}

TEST_F(PocketServerTest, WithoutTheTokenOnly401AndNoData)
{
    // One target for each kind of route plus a path that matches nothing. All must give 401, so an
    // unknown path answers 401 here rather than 404.
    const QList<QByteArray> targets = {"/", "/app.js", "/api/search?q=%E5%9D%8A", "/api/owned?code=9784101010014",
                                       "/api/series?title=x", "/api/volume/0", "/cover/0", "/no/such/path"};
    for (const QByteArray& target : targets) {
        const HttpReply r = get(target, {});
        EXPECT_EQ(r.status, 401) << target.constData();
        // This is the fixture's first title. Its absence shows that no catalogue data reaches an
        // unauthorised client.
        EXPECT_FALSE(r.body.contains("坊っちゃん")) << target.constData();
        EXPECT_TRUE(QString::fromUtf8(r.body).contains(unauthorizedMessage())) << target.constData();
        // /api/ targets get a JSON object with the message as its only key. Every other target
        // gets an HTML page carrying the same message.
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
    // This call uses the default bearer header and gets 200 right after the two empty tries. A
    // penalty started by either of them would have made it 429.
    EXPECT_EQ(get("/api/volume/0").status, 200);
}

TEST_F(PocketServerTest, WrongTokensAreRefusedForAWhile)
{
    // Three wrong forms follow: the token with one character too many as a bearer, the token one
    // character short as a cookie, and, with no headers, a wrong token in the query.
    const QList<HeaderList> wrongWays = {
        {{"Authorization", "Bearer " + kToken + "x"}},
        {{"Cookie", "quillery_token=" + kToken.left(kToken.size() - 1)}},
        {},  // the token in the address, below
    };
    // All passes come from the same address, so pass i is failure i+1 in a row and waits
    // penaltyMs(i+1): 200, 400 and then 600 ms.
    for (qsizetype i = 0; i < wrongWays.size(); ++i) {
        QElapsedTimer clock;
        clock.start();
        // A wrong token in the query gets a plain 401, with no redirect and no cookie.
        const HttpReply wrong = get(i == 2 ? "/?token=wrong" : "/api/volume/0", wrongWays[i]);
        EXPECT_EQ(wrong.status, 401) << i;
        EXPECT_TRUE(wrong.header("Set-Cookie").isEmpty());
        EXPECT_FALSE(wrong.body.contains("坊っちゃん"));
        // Right after it even the right token is refused (unless this
        // machine took longer than the penalty between the two).
        const HttpReply refused = get("/api/volume/0");
        // The clock started before the wrong request. If more time than the penalty has already
        // gone by, the 429 checks are skipped instead of failing on a slow machine.
        if (clock.elapsed() < PocketAccess::penaltyMs(int(i) + 1)) {
            EXPECT_EQ(refused.status, 429) << i;
            EXPECT_FALSE(refused.json()["error"].toString().isEmpty());
            // Retry-After counts whole seconds, so even a 200 ms wait reports at least 1.
            EXPECT_GE(refused.header("Retry-After").toInt(), 1);
            EXPECT_FALSE(refused.body.contains("坊っちゃん"));
        }
        // The next wrong request then falls outside the wait and is compared. A right token that
        // was refused above was never compared, so the run of failures keeps growing into the next
        // pass.
        QThread::msleep(PocketAccess::penaltyMs(int(i) + 1) + 50);
    }
    // After the penalty of three failures in a row the right token is let in.
    EXPECT_EQ(get("/api/volume/0").status, 200);
}

namespace {

// Builds a request from the given peer address, with a URL that carries no token, the given token
// as the Authorization value and no cookie. The default address differs from the one at 177, so
// two peers can be told apart.
AccessRequest bearer(const QByteArray& token, const char* address = "192.168.1.20")
{
    return {QHostAddress(QString::fromLatin1(address)), QUrl("http://h/api/owned?code=1"), "Bearer " + token, {}};
}

}  // namespace

TEST(PocketAccessRules, EachWrongTokenInARowLengthensTheWaitUpToACap)
{
    qint64 now = 1000;
    // The clock is a lambda over `now`, so the test moves time by hand and never sleeps.
    PocketAccess access(QString::fromLatin1(kToken), [&] { return now; });
    EXPECT_EQ(access.check(bearer(kToken)).kind, AccessDecision::Allow);
    // failures in a row -> how long the address waits afterwards
    for (int failures = 1; failures <= 30; ++failures) {
        EXPECT_EQ(access.check(bearer("wrong")).kind, AccessDecision::Unauthorized) << failures;
        // The wait for n failures in a row is 200·n ms capped at 5000: n=3 gives 600, and from
        // n=25 on it is always 5000.
        const qint64 wait = std::min<qint64>(200 * failures, 5000);
        // Jumping to one millisecond before the wait ends still gets TooMany. The 1 ms that
        // remains rounds up to a Retry-After of 1 second.
        now += wait - 1;
        const AccessDecision refused = access.check(bearer(kToken));
        EXPECT_EQ(refused.kind, AccessDecision::TooMany) << failures;
        EXPECT_EQ(refused.retryAfterSeconds, 1) << failures;
        // Another address is not held up.
        EXPECT_EQ(access.check(bearer(kToken, "192.168.1.21")).kind, AccessDecision::Allow);
        // Adding the last millisecond ends the wait, so the next pass's wrong token is compared
        // and counted.
        now += 1;
    }
    // While refused, tokens are not even compared: the right one does not
    // clear the count, nor does a wrong one add to it.
    EXPECT_EQ(access.check(bearer("wrong")).kind, AccessDecision::Unauthorized);
    // The wrong token at 182 was failure 31, compared because the earlier wait had just ended. Its
    // wait is the 5000 ms cap, all of it still ahead, hence 5 seconds.
    EXPECT_EQ(access.check(bearer(kToken)).retryAfterSeconds, 5);
    EXPECT_EQ(access.check(bearer("wrong")).kind, AccessDecision::TooMany);
    // After the full 5000 ms the right token is compared again, allowed, and the count goes back
    // to zero.
    now += 5000;
    EXPECT_EQ(access.check(bearer(kToken)).kind, AccessDecision::Allow);
    // The right token cleared the count: the next failure waits 200 ms again.
    EXPECT_EQ(access.check(bearer("wrong")).kind, AccessDecision::Unauthorized);
    // 200 ms is exactly penaltyMs(1), so the wait is over. Had the count not been cleared, this
    // would be failure 32 with a 5000 ms wait, and the request would be refused.
    now += 200;
    EXPECT_EQ(access.check(bearer(kToken)).kind, AccessDecision::Allow);
}

TEST(PocketAccessRules, TokenInTheAddressCookieAndBearer)
{
    qint64 now = 0;
    PocketAccess access(QString::fromLatin1(kToken), [&] { return now; });
    const QHostAddress phone(QStringLiteral("192.168.1.30"));
    // The URL carries the token and one other parameter. The location keeps the path and the
    // remaining query, still percent-encoded.
    const AccessDecision redirect = access.check({phone, QUrl("http://h/api/series?title=%E9%8A%80&token=" + kToken), {}, {}});
    EXPECT_EQ(redirect.kind, AccessDecision::Redirect);
    EXPECT_EQ(redirect.location, "/api/series?title=%E9%8A%80");
    EXPECT_EQ(redirect.cookie, "quillery_token=" + kToken + "; HttpOnly; SameSite=Strict; Path=/");
    // The redirect never leaves this server, whatever the path looks like.
    EXPECT_EQ(access.check({phone, QUrl("http://h//evil.example/?token=" + kToken), {}, {}}).location, "/");
    // The cookie is matched after another cookie, on a URL parsed in tolerant mode.
    EXPECT_EQ(access.check({phone, QUrl("http://h/", QUrl::TolerantMode), {}, "a=b; quillery_token=" + kToken}).kind,
              AccessDecision::Allow);
    EXPECT_EQ(access.check({phone, QUrl("http://h/"), "bearer " + kToken, {}}).kind, AccessDecision::Allow);
    // Only the Bearer scheme carries a token: "Basic" with the right token is unauthorised.
    EXPECT_EQ(access.check({phone, QUrl("http://h/"), "Basic " + kToken, {}}).kind, AccessDecision::Unauthorized);
    EXPECT_EQ(access.check({phone, QUrl("http://h/"), {}, {}}).kind, AccessDecision::Unauthorized);
}

TEST(PocketAccessRules, PenaltyGrowsToACapAndComparisonsAreExact)
{
    // penaltyMs(n) is 200·n ms up to 5000: 1 gives 200, 3 gives 600, and 1000 gives 5000 instead
    // of 200000.
    EXPECT_EQ(PocketAccess::penaltyMs(1), 200);
    EXPECT_EQ(PocketAccess::penaltyMs(3), 600);
    EXPECT_EQ(PocketAccess::penaltyMs(1000), 5000);
    // Bytes count as equal only at the same length with every byte the same. A string that differs
    // in its last byte and a longer string that starts with the same bytes both count as
    // different.
    EXPECT_TRUE(sameBytes("abc", "abc"));
    EXPECT_FALSE(sameBytes("abc", "abd"));
    EXPECT_FALSE(sameBytes("abc", "abcd"));
    EXPECT_EQ(cookieValue("a=1; quillery_token=xyz; b=2", "quillery_token"), "xyz");
    // Cookie names are matched whole: "xquillery_token" ends with the name but is a different
    // cookie, so the value is empty.
    EXPECT_EQ(cookieValue("xquillery_token=1", "quillery_token"), "");
}

TEST(PocketServerStart, RefusesAWeakTokenAndAPortInUse)
{
    // One temporary folder holds the data and one serves as the program folder. Both servers below
    // share them.
    QTemporaryDir data, program;
    PocketServer first(data.path(), ProgramPaths::forProgramFolder(program.path()));
    QString error;
    // A short token is refused at start, the server does not run, and the error text names the
    // token in Japanese.
    EXPECT_FALSE(first.start({QHostAddress::LocalHost, 0, QStringLiteral("short")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("トークン")));
    EXPECT_FALSE(first.isRunning());
    ASSERT_TRUE(first.start({QHostAddress::LocalHost, 0, QString::fromLatin1(kToken)}, &error));
    // The page address is the URL a phone opens, with the token in its query. It is the first
    // request the redirect rule at 83 answers.
    EXPECT_EQ(first.pageAddress().toString(),
              QStringLiteral("http://127.0.0.1:%1/?token=%2").arg(first.port()).arg(QString::fromLatin1(kToken)));
    PocketServer second(data.path(), ProgramPaths::forProgramFolder(program.path()));
    // Starting a second server on the port the first is listening on fails, and the error text
    // carries that port number.
    EXPECT_FALSE(second.start({QHostAddress::LocalHost, first.port(), QString::fromLatin1(kToken)}, &error));
    EXPECT_TRUE(error.contains(QString::number(first.port()))) << error.toStdString();
    first.stop();
    EXPECT_FALSE(first.isRunning());
    // Each generated token is 43 characters long, and two calls give different tokens.
    EXPECT_TRUE(makePocketToken().size() == 43);
    EXPECT_NE(makePocketToken(), makePocketToken());
}
