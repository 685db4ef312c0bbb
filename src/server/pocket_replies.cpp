/*
 * Builds every kind of reply the pocket server sends: JSON, short HTML error pages and raw bytes.
 * Each builder adds the same safety headers before returning, and errorFor picks JSON or HTML by
 * the path's prefix.
 */
#include "pocket_replies.h"

#include "preview/page_template.h"

#include <QJsonDocument>

namespace quillery {

const QList<QPair<QByteArray, QByteArray>>& safetyHeaders()
{
    // Built once on first use and shared by the normal replies and the listener's hand-written 413
    // answer.
    static const QList<QPair<QByteArray, QByteArray>> headers = {
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob:; connect-src 'self'; "
         "form-action 'none'; base-uri 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    };
    return headers;
}

void addSafetyHeaders(QHttpServerResponse& response)
{
    for (const auto& [name, value] : safetyHeaders())
        response.setHeader(name, value);
}

QHttpServerResponse bytesReply(const QByteArray& mimeType, const QByteArray& bytes)
{
    QHttpServerResponse response(mimeType, bytes, Status::Ok);
    addSafetyHeaders(response);
    return response;
}

QHttpServerResponse jsonReply(const QJsonObject& body, Status status)
{
    // Markup characters only occur inside strings; written as escapes they
    // stay inert even where a reply is taken for HTML against its type.
    QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    json.replace('<', "\\u003c").replace('>', "\\u003e").replace('&', "\\u0026");
    QHttpServerResponse response(QByteArrayLiteral("application/json; charset=utf-8"), std::move(json), status);
    addSafetyHeaders(response);
    return response;
}

QHttpServerResponse jsonError(Status status, const QString& message)
{
    return jsonReply(QJsonObject{{"error", message}}, status);
}

QHttpServerResponse htmlError(Status status, const QString& message)
{
    // The message is escaped before it goes into the markup, so a "<" in it shows as text.
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                        "<title>Quillery</title></head><body><p>")
        + htmlEscaped(message) + QStringLiteral("</p></body></html>\n");
    QHttpServerResponse response(QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8(), status);
    addSafetyHeaders(response);
    return response;
}

QHttpServerResponse errorFor(const QString& path, Status status, const QString& message)
{
    // Only the "/api/" prefix decides: "/api/search" gets {"error": ...}, while "/cover/3" and
    // "/api" get the page.
    return path.startsWith(u"/api/") ? jsonError(status, message) : htmlError(status, message);
}

// Shared by the access check's 401 and the routes.
QString unauthorizedMessage()
{
    return QStringLiteral("アクセスには合言葉(トークン)が必要です。");
}

QString notFoundMessage()
{
    return QStringLiteral("ページが見つかりません。");
}

}  // namespace quillery
