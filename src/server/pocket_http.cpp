/*
 * Answers every request by running the access check first and only then letting the routes answer.
 * It also turns a refusal into the matching reply: a redirect that sets the cookie, a 429 with
 * Retry-After, or a 401.
 */
#include "pocket_http.h"

#include "pocket_replies.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace quillery {

bool PocketHttp::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Returning true marks every request as handled, so missingHandler, which does nothing, is
    // never reached.
    answer(request).write(makeResponder(request, socket));
    return true;
}

QHttpServerResponse PocketHttp::answer(const QHttpServerRequest& request)
{
    // Kept fully encoded only to choose the error shape: paths under /api/ get JSON, others get a
    // page.
    const QString path = request.url().path(QUrl::FullyEncoded);
    const AccessDecision access = m_access.check(
        {request.remoteAddress(), request.url(), request.value("Authorization"), request.value("Cookie")});
    switch (access.kind) {
    case AccessDecision::Allow: return m_routes.answer(request);
    case AccessDecision::Redirect: {
        // 303 sends the browser to the address without the token while the cookie takes its place.
        QHttpServerResponse response(Status::SeeOther);
        addSafetyHeaders(response);
        response.setHeader("Location", access.location);
        response.setHeader("Set-Cookie", access.cookie);
        return response;
    }
    case AccessDecision::TooMany: {
        QHttpServerResponse response = errorFor(
            path, Status::TooManyRequests,
            QStringLiteral("合言葉(トークン)の誤りが続いたため、しばらく受け付けません。少し待ってからもう一度お試しください。"));
        // Tells the client how many seconds to wait before trying again.
        response.setHeader("Retry-After", QByteArray::number(access.retryAfterSeconds));
        return response;
    }
    case AccessDecision::Unauthorized: break;
    }
    return errorFor(path, Status::Unauthorized, unauthorizedMessage());
}

}  // namespace quillery
