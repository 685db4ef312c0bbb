/*
 * Maps each path to its answer: the page files from the resources, the JSON queries (search,
 * owned, series, volume), the cover images and the photo scan. PocketRoutes::answer first tells
 * known paths from unknown ones, checks the method, then takes one catalogue snapshot and hands it
 * to an Answer, whose methods read query values and build the JSON. Record numbers come from
 * recordInPath and are checked against the table before use. Cover files are served only when
 * their content, not their name, is one of the photo formats.
 */
#include "pocket_routes.h"

#include "picture_pixels.h"
#include "pocket/pocket_cover.h"
#include "pocket/pocket_json.h"
#include "pocket_replies.h"
#include "pocket_upload.h"

#include <QBuffer>
#include <QFile>
#include <QHttpServerRequest>
#include <QImageReader>
#include <QUrlQuery>

namespace quillery {
namespace {

using Method = QHttpServerRequest::Method;
// The most hits searchPocket is asked for in one search.
constexpr int kSearchLimit = 200;

// Reads from the program's Qt resources under ":/pocket/"; a missing resource gets the HTML 404.
QHttpServerResponse pageResource(const QString& name, const QByteArray& type)
{
    QFile file(QStringLiteral(":/pocket/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return htmlError(Status::NotFound, notFoundMessage());
    return bytesReply(type, file.readAll());
}

// A query value as a form sends it: "+" stands for a blank (a "+" itself
// comes as "%2B").
QString queryValue(const QHttpServerRequest& request, const QString& name)
{
    // Keys are compared after decoding, and the first match wins. "+" is replaced before
    // percent-decoding so an encoded plus survives: "q=a+b%2Bc" gives "a b+c". A missing key gives
    // an empty string.
    for (const auto& [key, value] : QUrlQuery(request.url()).queryItems(QUrl::FullyEncoded))
        if (QUrl::fromPercentEncoding(key.toUtf8()) == name)
            return QUrl::fromPercentEncoding(QString(value).replace(u'+', u' ').toUtf8());
    return {};
}

// The picture formats a browser shows and a phone sends; anything else
// (vector drawings, documents) is neither served nor decoded.
bool isPhotoFormat(const QByteArray& format)
{
    // Names as QImageReader reports them, which also become the MIME subtype.
    static const QList<QByteArray> formats = {"jpeg", "png", "gif", "webp", "bmp"};
    return formats.contains(format);
}

// The image type of a cover file, read from its content; empty when it is
// not an image this server sends.
QByteArray coverType(const QString& file)
{
    // An empty name (no record or no cover) is answered without touching the file system.
    if (file.isEmpty())
        return {};
    // imageFormat looks at the file's bytes, so a drawing named ".jpg" is not taken for a photo.
    const QByteArray format = QImageReader::imageFormat(file);
    // For example "png" gives "image/png"; "svg" gives an empty result and a 404.
    return isPhotoFormat(format) ? "image/" + format : QByteArray();
}

class Answer {
public:
    // The shared pointer keeps this catalogue alive for the whole answer, even if a reload
    // replaces the holder's one meanwhile. hasCover_ lets the JSON builders ask about a record's
    // cover through coverType.
    Answer(const PocketRoutes& routes, const QHttpServerRequest& request, std::shared_ptr<const PocketCatalogue> catalogue)
        : routes_(routes), request_(request), catalogue_(std::move(catalogue)),
          hasCover_([this](int r) { return !coverType(coverFile(r)).isEmpty(); })
    {
    }

    QHttpServerResponse search() const
    {
        const QString q = queryValue(request_, QStringLiteral("q"));
        // A query of only blanks is rejected before searching.
        if (q.trimmed().isEmpty())
            return jsonError(Status::BadRequest, QStringLiteral("検索する言葉を入れてください。"));
        return jsonReply(pocketSearchJson(table(), q, searchPocket(*catalogue_, q, kSearchLimit), hasCover_));
    }

    QHttpServerResponse owned() const
    {
        const QString code = queryValue(request_, QStringLiteral("code"));
        if (code.trimmed().isEmpty())
            return jsonError(Status::BadRequest, QStringLiteral("コードを入れてください。"));
        return jsonReply(pocketOwnedJson(table(), ownedPocket(*catalogue_, code), hasCover_));
    }

    QHttpServerResponse series() const
    {
        const QString title = queryValue(request_, QStringLiteral("title"));
        if (title.trimmed().isEmpty())
            return jsonError(Status::BadRequest, QStringLiteral("シリーズ名を入れてください。"));
        return jsonReply(pocketSeriesJson(table(), title, seriesPocket(*catalogue_, title), hasCover_));
    }

    QHttpServerResponse volume(int record) const
    {
        if (!holds(record))
            return jsonError(Status::NotFound, QStringLiteral("その番号の本はありません。"));
        // holds() is checked first because table() is indexed directly.
        return jsonReply(pocketVolumeJson(table()[size_t(record)], record, hasCover_(record)));
    }

    QHttpServerResponse cover(int record) const
    {
        // An out-of-range record gives an empty file name, so it ends in the same 404 as a missing
        // or non-photo cover.
        const QString file = holds(record) ? coverFile(record) : QString();
        const QByteArray type = coverType(file);
        QFile image(file);
        if (type.isEmpty() || !image.open(QIODevice::ReadOnly))
            return htmlError(Status::NotFound, QStringLiteral("表紙の画像がありません。"));
        return bytesReply(type, image.readAll());
    }

    QHttpServerResponse scan() const
    {
        // The declared length first: a body too large is refused unread.
        bool declared = false;
        // declared stays false when the header is absent or not a number; the body is then read
        // and readUploadedImage judges it.
        const qint64 length = request_.value("Content-Length").toLongLong(&declared);
        if (declared && length > kMaxUploadBytes)
            return jsonError(Status::PayloadTooLarge, uploadTooLargeMessage());
        const UploadedImage upload = readUploadedImage(request_.value("Content-Type"), request_.body());
        // 200 from readUploadedImage means success; any other status is sent back as it is, with
        // its message.
        if (upload.status != 200)
            return jsonError(Status(upload.status), upload.error);
        QBuffer buffer;
        buffer.setData(upload.bytes);
        QImageReader reader(&buffer);
        // Without this, a photo taken sideways would be decoded lying down.
        reader.setAutoTransform(true);  // a phone held on its side says so in the EXIF data
        // The format is checked before decoding, so other formats are never decoded; a failed
        // decode also ends in the 415 reply.
        const QImage image = isPhotoFormat(reader.format()) ? reader.read() : QImage();
        if (image.isNull())
            return jsonError(Status::UnsupportedMediaType, QStringLiteral("画像として読み込めませんでした。写真を選んでください。"));
        QJsonArray codes;
        // Each code found gives one owned-books object; a photo with no code gives "codes": [].
        for (const ScannedCode& code : scanImage(image))
            codes.append(pocketOwnedJson(table(), ownedPocket(*catalogue_, code.code), hasCover_));
        return jsonReply(QJsonObject{{"codes", codes}});
    }

private:
    const RecordTable& table() const { return catalogue_->table(); }
    // Rejects negative numbers and numbers past the end of the table, so table()[record] stays in
    // range.
    bool holds(int record) const { return record >= 0 && size_t(record) < table().size(); }
    QString coverFile(int record) const { return pocketCoverFile(routes_.covers, table()[size_t(record)]); }

    const PocketRoutes& routes_;
    const QHttpServerRequest& request_;
    std::shared_ptr<const PocketCatalogue> catalogue_;
    HasCover hasCover_;
};

QHttpServerResponse methodNotAllowed(const QString& path)
{
    return errorFor(path, Status::MethodNotAllowed, QStringLiteral("この操作はできません。"));
}

}  // namespace

// At most nine digits, so the value always fits in an int (999999999 < 2147483647).
// "/api/volume/42" gives 42 and "/api/volume/007" gives 7. "/api/volume/", "/api/volume/-1" and
// "/api/volume/4/x" give -1.
int recordInPath(QStringView path, QStringView prefix)
{
    if (!path.startsWith(prefix))
        return -1;
    const QStringView digits = path.sliced(prefix.size());
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    return digits.toInt();
}

QHttpServerResponse PocketRoutes::answer(const QHttpServerRequest& request) const
{
    // The path exactly as sent: an encoded "/" or "." never matches a route.
    const QString path = request.url().path(QUrl::FullyEncoded);
    const bool get = request.method() == Method::Get;
    // "/" is served from index.html; the others drop the leading "/" to name the resource, so
    // "/app.js" reads ":/pocket/app.js".
    static const QHash<QString, QByteArray> pageFiles = {
        {QStringLiteral("/"), "text/html; charset=utf-8"},
        {QStringLiteral("/app.js"), "text/javascript; charset=utf-8"},
        {QStringLiteral("/app.css"), "text/css; charset=utf-8"},
    };
    if (const auto it = pageFiles.constFind(path); it != pageFiles.cend())
        return get ? pageResource(path == u"/" ? QStringLiteral("index.html") : path.mid(1), *it) : methodNotAllowed(path);

    const int volume = recordInPath(path, u"/api/volume/");
    const int cover = recordInPath(path, u"/cover/");
    // Unknown paths get 404 before the method is checked, so a POST to an unknown path is 404 and
    // not 405.
    const bool known = path == u"/api/search" || path == u"/api/owned" || path == u"/api/series"
        || path == u"/api/scan" || volume >= 0 || cover >= 0;
    if (!known)
        return errorFor(path, Status::NotFound, notFoundMessage());
    // Only the scan takes POST; every other known path takes GET alone.
    const Method allowed = path == u"/api/scan" ? Method::Post : Method::Get;
    if (request.method() != allowed)
        return methodNotAllowed(path);

    // Asking for the catalogue here may start a reload; until the first load succeeds, every data
    // path answers 503.
    std::shared_ptr<const PocketCatalogue> catalogue = catalogues.current();
    if (!catalogue)
        return errorFor(path, Status::ServiceUnavailable,
                        QStringLiteral("蔵書を読み込んでいます。しばらくしてからもう一度お試しください。"));
    const Answer a(*this, request, std::move(catalogue));
    if (path == u"/api/search")
        return a.search();
    if (path == u"/api/owned")
        return a.owned();
    if (path == u"/api/series")
        return a.series();
    if (path == u"/api/scan")
        return a.scan();
    // known guarantees that volume or cover is at least 0 here; the two prefixes differ, so only
    // one of them matches.
    return volume >= 0 ? a.volume(volume) : a.cover(cover);
}

}  // namespace quillery
