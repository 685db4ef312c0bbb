#pragma once
// The answers of the pocket catalogue, each with the headers every answer
// carries: no sniffing, no referrer, no caching, and a content policy that
// allows nothing but this server's own script, style and images.

#include <QHttpServerResponse>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace quillery {

using Status = QHttpServerResponse::StatusCode;

// The headers every answer carries.
const QList<QPair<QByteArray, QByteArray>>& safetyHeaders();
// Adds them to `response`.
void addSafetyHeaders(QHttpServerResponse& response);

QHttpServerResponse jsonReply(const QJsonObject& body, Status status = Status::Ok);
// {"error": message}.
QHttpServerResponse jsonError(Status status, const QString& message);
// A short Japanese page with one message (no value from the request in it).
QHttpServerResponse htmlError(Status status, const QString& message);
// An error as the path expects it: JSON under /api/, a page elsewhere.
QHttpServerResponse errorFor(const QString& path, Status status, const QString& message);

QHttpServerResponse bytesReply(const QByteArray& mimeType, const QByteArray& bytes);

// The messages the page shows.
QString unauthorizedMessage();
QString notFoundMessage();

}  // namespace quillery
