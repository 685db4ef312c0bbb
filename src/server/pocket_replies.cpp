#include "pocket_replies.h"

#include "preview/page_template.h"

#include <QJsonDocument>

namespace quillery {

void addSafetyHeaders(QHttpServerResponse& response)
{
    response.setHeader("Content-Security-Policy",
                       "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob:; "
                       "connect-src 'self'; form-action 'none'; base-uri 'none'; frame-ancestors 'none'");
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("Referrer-Policy", "no-referrer");
    response.setHeader("Cache-Control", "no-store");
}

QHttpServerResponse bytesReply(const QByteArray& mimeType, const QByteArray& bytes)
{
    QHttpServerResponse response(mimeType, bytes, Status::Ok);
    addSafetyHeaders(response);
    return response;
}

QHttpServerResponse jsonReply(const QJsonObject& body, Status status)
{
    QHttpServerResponse response(QByteArrayLiteral("application/json; charset=utf-8"),
                                 QJsonDocument(body).toJson(QJsonDocument::Compact), status);
    addSafetyHeaders(response);
    return response;
}

QHttpServerResponse jsonError(Status status, const QString& message)
{
    return jsonReply(QJsonObject{{"error", message}}, status);
}

QHttpServerResponse htmlError(Status status, const QString& message)
{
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
    return path.startsWith(u"/api/") ? jsonError(status, message) : htmlError(status, message);
}

QString unauthorizedMessage()
{
    return QStringLiteral("アクセスには合言葉(トークン)が必要です。");
}

QString notFoundMessage()
{
    return QStringLiteral("ページが見つかりません。");
}

}  // namespace quillery
