/*
 * Reads the photo body of an upload request into an UploadedImage. readUploadedImage checks the
 * size, takes the boundary from the Content-Type through multipartBoundary, then walks the body in
 * order: the opening delimiter, the part headers up to the blank line (parsed by readPartHeaders,
 * with the disposition read through headerParameter), then the data up to the next delimiter,
 * which must close the body. Every refusal goes through refused with status 400, 413 or 415 and a
 * Japanese message; only a body passing every check keeps status 200 with the part's type and
 * bytes.
 */
#include "pocket_upload.h"

#include <QList>

namespace quillery {
namespace {

// A refusal leaves type and bytes empty, so callers test status rather than the data.
UploadedImage refused(int status, const QString& error)
{
    UploadedImage upload;
    upload.status = status;
    upload.error = error;
    return upload;
}

QString malformedMessage()
{
    return QStringLiteral("送られた写真のデータを読み取れませんでした。");
}

QString notImageMessage()
{
    return QStringLiteral("画像ファイルではありません。写真を選んでください。");
}

// The parameter `name` of a header value ("form-data; name=\"image\""),
// quotes removed; null when absent.
QByteArray headerParameter(const QByteArray& value, const QByteArray& name)
{
    // Index 0 is skipped so the leading token (the media type or "form-data") is never read as a
    // parameter; the first parameter whose lower-cased name matches wins, so callers pass a
    // lower-case name. Example: `form-data; name="image"` asked for "name" gives part
    // `name="image"`, eq 4, value `image`.
    const QList<QByteArray> parts = value.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq <= 0 || part.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray v = part.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        // A present but empty value (`name=`) returns an empty, non-null array, keeping it apart
        // from an absent parameter, which returns null.
        return v.isNull() ? QByteArray("") : v;
    }
    return {};
}

// The headers of one part: "Name: value" lines, names lower-cased. False
// when a line has no colon.
bool readPartHeaders(const QByteArray& block, QByteArray& disposition, QByteArray& type)
{
    // Splitting on LF and dropping one trailing CR accepts both CRLF and bare LF. A line with no
    // colon before its first character, including the one empty line of an empty block, refuses
    // the part; other headers are ignored and a repeated one keeps its last value.
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        const qsizetype colon = l.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = l.left(colon).trimmed().toLower();
        if (name == "content-disposition")
            disposition = l.mid(colon + 1).trimmed();
        else if (name == "content-type")
            type = l.mid(colon + 1).trimmed().toLower();
    }
    return true;
}

}  // namespace

QString uploadTooLargeMessage()
{
    return QStringLiteral("写真が大きすぎます(20 MB まで)。");
}

QByteArray multipartBoundary(const QByteArray& contentType)
{
    // With no ';' indexOf gives -1 and left(-1) keeps the whole value, so a bare
    // "multipart/form-data" passes here and then fails for want of a boundary; the type is
    // compared case-insensitively.
    const qsizetype semicolon = contentType.indexOf(';');
    if (contentType.left(semicolon).trimmed().toLower() != "multipart/form-data")
        return {};
    const QByteArray boundary = headerParameter(contentType, "boundary");
    // RFC 2046: 1 to 70 characters; no control characters or CR/LF.
    if (boundary.isEmpty() || boundary.size() > 70)
        return {};
    // Bytes outside 0x20 to 0x7e are refused, which also excludes CR, LF and every byte of 0x80 or
    // more; spaces pass.
    for (char c : boundary)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            return {};
    return boundary;
}

UploadedImage readUploadedImage(const QByteArray& contentType, const QByteArray& body)
{
    // The size is checked before any parsing, so an oversized body gets 413 whatever its shape.
    if (body.size() > kMaxUploadBytes)
        return refused(413, uploadTooLargeMessage());
    const QByteArray boundary = multipartBoundary(contentType);
    if (boundary.isEmpty())
        return refused(415, QStringLiteral("写真は multipart/form-data で送ってください。"));
    // The CRLF before each later delimiter belongs to the delimiter, not the data. Example,
    // boundary "b": in "--b\r\n<headers>\r\n\r\nXY\r\n--b--\r\n" the data runs from after the
    // blank line to "\r\n--b", giving "XY", and the rest is "--\r\n".
    const QByteArray opening = "--" + boundary + "\r\n";
    const QByteArray delimiter = "\r\n--" + boundary;
    if (!body.startsWith(opening))
        return refused(400, malformedMessage());
    const qsizetype headersStart = opening.size();
    const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
    if (headersEnd < 0)
        return refused(400, malformedMessage());
    QByteArray disposition, type;
    if (!readPartHeaders(body.mid(headersStart, headersEnd - headersStart), disposition, type))
        return refused(400, malformedMessage());
    const qsizetype dataStart = headersEnd + 4;
    const qsizetype dataEnd = body.indexOf(delimiter, dataStart);
    if (dataEnd < 0)
        return refused(400, malformedMessage());
    // Exactly one part: the next delimiter closes the body.
    const QByteArray rest = body.mid(dataEnd + delimiter.size());
    if (rest != "--" && rest != "--\r\n")
        return refused(400, QStringLiteral("写真は1枚だけ送ってください。"));
    // All shape errors come before the field checks, so a malformed body gets 400 even when its
    // type is wrong. The disposition is lower-cased only for its prefix; the field name must be
    // exactly "image".
    if (!disposition.toLower().startsWith("form-data") || headerParameter(disposition, "name") != "image")
        return refused(400, QStringLiteral("写真の欄(image)がありません。"));
    // type was lower-cased by readPartHeaders, so "Image/PNG" passes; a part without Content-Type
    // has an empty type and gets 415.
    if (!type.startsWith("image/"))
        return refused(415, notImageMessage());
    UploadedImage upload;
    upload.type = type;
    upload.bytes = body.mid(dataStart, dataEnd - dataStart);
    // A delimiter right after the blank line means no data; this is the last check made.
    if (upload.bytes.isEmpty())
        return refused(400, QStringLiteral("写真が空です。"));
    return upload;
}

}  // namespace quillery
