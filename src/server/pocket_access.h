#pragma once
// Who may read the pocket catalogue: whoever shows the token, once as
// "?token=" (answered with a cookie), then by the cookie or an
// "Authorization: Bearer" header. Tokens are compared in constant time, and
// an address that showed a wrong token is refused for a while that grows
// with each wrong one, so tokens cannot be tried quickly.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QUrl>

class QHttpServerRequest;

namespace quillery {

struct AccessDecision {
    enum Kind { Allow, Redirect, Unauthorized, TooMany };
    AccessDecision(Kind decided = Unauthorized) : kind(decided) {}
    Kind kind;
    QByteArray location;      // Redirect: the same path and query without the token
    QByteArray cookie;        // Redirect: the Set-Cookie value
    int retryAfterSeconds = 0;  // TooMany
};

class PocketAccess {
public:
    explicit PocketAccess(const QString& token);

    AccessDecision check(const QHttpServerRequest& request);

    // How long an address is refused after `failures` wrong tokens.
    static qint64 penaltyMs(int failures);

private:
    bool matches(const QByteArray& shown) const;
    AccessDecision refuseWrong(const QHostAddress& address);
    void forgetExpired();

    struct Failures {
        int count = 0;
        qint64 lastMs = 0;
    };
    QByteArray m_tokenDigest;
    QHash<QHostAddress, Failures> m_failures;
    QElapsedTimer m_clock;
};

// The value of `name` in a Cookie header ("a=1; b=2"); empty when absent.
QByteArray cookieValue(const QByteArray& cookieHeader, const QByteArray& name);

// Compares two byte strings without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b);

}  // namespace quillery
