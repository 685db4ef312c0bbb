#pragma once
// The photo of /api/scan: a multipart/form-data body with exactly one part,
// the field "image", whose type is an image. Qt reads no multipart bodies on
// the server side, so this strict reader takes the one shape a browser
// sends for a single file and refuses everything else.

#include <QByteArray>
#include <QString>

namespace quillery {

constexpr qint64 kMaxUploadBytes = 20 * 1024 * 1024;

struct UploadedImage {
    int status = 200;  // 200, or 400 / 413 / 415 with `error`
    QString error;     // Japanese, for the page
    QByteArray type;   // the part's Content-Type ("image/jpeg")
    QByteArray bytes;  // the part's data
};

// `contentType`: the request's Content-Type header; `body`: its body.
UploadedImage readUploadedImage(const QByteArray& contentType, const QByteArray& body);

// The boundary of a multipart/form-data Content-Type; empty when the type
// is another or the boundary is missing or not a valid one.
QByteArray multipartBoundary(const QByteArray& contentType);

QString uploadTooLargeMessage();

}  // namespace quillery
