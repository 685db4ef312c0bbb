/*
 * Guards the pocket HTTP server with one shared token. check() accepts it as a query item, a
 * bearer header or a cookie, and compares SHA-256 digests with sameBytes. A token in the query is
 * answered with a redirect that drops it from the address and sets it as an HttpOnly cookie, so
 * later requests carry the cookie instead. Each wrong token lengthens a wait for that remote
 * address, 200 ms per failure up to 5 s, during which its requests are refused with TooMany; a
 * right token clears the count. The map of failures is capped and pruned in refuseWrong.
 */
#include "pocket_access.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QUrlQuery>
#include <algorithm>

namespace quillery {
namespace {

const QByteArray kCookieName = "quillery_token";
constexpr qint64 kPenaltyStepMs = 200;
constexpr qint64 kPenaltyCapMs = 5000;
constexpr int kRememberedAddresses = 4096;

// Both sides are hashed first, so the comparison takes the same time
// whatever the length of what was shown.
QByteArray digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray bearerToken(const QByteArray& authorization)
{
    // The scheme is compared case-insensitively; "Bearer" with nothing but spaces after it gives
    // an empty token, which check treats as no header at all.
    static const QByteArray scheme = "bearer ";
    if (authorization.size() <= scheme.size() || authorization.left(scheme.size()).toLower() != scheme)
        return {};
    return authorization.mid(scheme.size()).trimmed();
}

// The request's path and query without the token, for the redirect.
QByteArray withoutToken(const QUrl& url)
{
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("token"));
    QUrl target;
    target.setPath(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
    if (!query.isEmpty())
        target.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    const QByteArray location = target.toEncoded();
    // Only a path of this server: never "//host" or a scheme.
    return location.startsWith('/') && !location.startsWith("//") ? location : QByteArray("/");
}

}  // namespace

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray cookieValue(const QByteArray& cookieHeader, const QByteArray& name)
{
    for (const QByteArray& part : cookieHeader.split(';')) {
        const QByteArray pair = part.trimmed();
        const qsizetype eq = pair.indexOf('=');
        // eq > 0 skips parts with no "=" or no name before it, and the first cookie whose name
        // matches wins.
        if (eq > 0 && pair.left(eq).trimmed() == name)
            return pair.mid(eq + 1).trimmed();
    }
    return {};
}

PocketAccess::PocketAccess(const QString& token) : m_tokenDigest(digest(token.toUtf8()))
{
    m_clock.start();
}

qint64 PocketAccess::penaltyMs(int failures)
{
    // The wait grows linearly with the count: 3 failures give 600 ms, and 25 or more give the 5000
    // ms cap.
    return std::min(kPenaltyCapMs, kPenaltyStepMs * failures);
}

bool PocketAccess::matches(const QByteArray& shown) const
{
    return sameBytes(digest(shown), m_tokenDigest);
}

AccessDecision PocketAccess::check(const QHttpServerRequest& request)
{
    const QHostAddress address = request.remoteAddress();
    if (const auto it = m_failures.constFind(address); it != m_failures.cend()) {
        const qint64 remaining = it->lastMs + penaltyMs(it->count) - m_clock.elapsed();
        if (remaining > 0) {
            AccessDecision refused{AccessDecision::TooMany};
            // Rounded up to whole seconds: 1200 ms remaining gives 2, so the answer is never 0
            // while a wait is left.
            refused.retryAfterSeconds = int((remaining + 999) / 1000);
            return refused;
        }
    }
    const QUrlQuery query(request.url());
    if (query.hasQueryItem(QStringLiteral("token"))) {
        const QByteArray shown = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toUtf8();
        if (!matches(shown))
            return refuseWrong(address);
        m_failures.remove(address);
        AccessDecision redirect{AccessDecision::Redirect};
        redirect.location = withoutToken(request.url());
        redirect.cookie = kCookieName + '=' + shown + "; HttpOnly; SameSite=Strict; Path=/";
        return redirect;
    }
    QByteArray shown = bearerToken(request.value("Authorization"));
    if (shown.isEmpty())
        shown = cookieValue(request.value("Cookie"), kCookieName);
    if (shown.isEmpty())
        return {AccessDecision::Unauthorized};
    if (!matches(shown))
        return refuseWrong(address);
    m_failures.remove(address);
    return {AccessDecision::Allow};
}

AccessDecision PocketAccess::refuseWrong(const QHostAddress& address)
{
    if (m_failures.size() >= kRememberedAddresses)
        forgetExpired();
    Failures& f = m_failures[address];
    ++f.count;
    f.lastMs = m_clock.elapsed();
    return {AccessDecision::Unauthorized};
}

void PocketAccess::forgetExpired()
{
    const qint64 now = m_clock.elapsed();
    // An entry whose last failure is older than the cap can no longer block anyone, since no
    // penalty exceeds the cap, so dropping it loses nothing.
    m_failures.removeIf([now](const auto& entry) { return entry.value().lastMs + kPenaltyCapMs < now; });
    // Still full: a flood from many addresses; the oldest count is lost
    // rather than memory.
    if (m_failures.size() >= kRememberedAddresses)
        m_failures.clear();
}

}  // namespace quillery
