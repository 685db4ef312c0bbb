// What a hostile or careless client sends: paths that try to leave the
// served files, photos too large or not photos at all, and a hundred
// connections at once.

#include "pocket_server_fixture.h"
#include "pocket_upload.h"
#include "support/barcode_pictures.h"

#include <QBuffer>
#include <QJsonArray>
#include <memory>
#include <vector>

using namespace quillery;
using namespace quillery::test;

namespace {

// Encodes the image in the given format into memory. If saving fails, the result is empty.
QByteArray pictureBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One boundary serves both the body and the Content-Type header, so the two always agree.
const QByteArray kBoundary = "----pocketBoundary7MA4YWxk";

// Builds one multipart part with a field name, a fixed file name, a declared type and the raw
// bytes, followed by the closing delimiter. The field defaults to "image", the only name the
// reader takes.
QByteArray photoBody(const QByteArray& type, const QByteArray& bytes, const QByteArray& field = "image")
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + field
        + "\"; filename=\"photo.jpg\"\r\nContent-Type: " + type + "\r\n\r\n" + bytes + "\r\n--" + kBoundary + "--\r\n";
}

HeaderList photoHeaders()
{
    // The bearer token plus a multipart Content-Type naming the same boundary as photoBody.
    return kBearer + HeaderList{{"Content-Type", "multipart/form-data; boundary=" + kBoundary}};
}

}  // namespace

TEST_F(PocketServerTest, PathsNeverReachAFileOutsideTheRoutes)
{
    // These cover dot segments raw and percent-encoded, encoded slashes, NUL bytes, absolute
    // paths, negative, hex, full-width and oversized numbers, data-folder files by name and the
    // page files' resource path. Each must end in 404 or 400.
    const QList<QByteArray> targets = {
        "/cover/../x",        "/cover/..%2F..%2Fetc%2Fpasswd", "/%2e%2e/",           "/%2e%2e/BaseData.dat",
        "/cover/1%2F..",      "/cover/%2Fetc%2Fpasswd",        "//etc/passwd",       "/etc/passwd",
        "/app.js/..",         "/app.js/../BaseData.dat",       "/app.js%00.png",     "/cover/0/..",
        "/cover/-1",          "/cover/0x1",                    "/cover/１",          "/cover/1.png",
        "/api/volume/1/..",   "/api/volume/1%2F",              "/index.html",        "/BaseData.dat",
        "/..%2fBaseData.dat", "/pocket/app.js",                "/:/pocket/app.js",   "/api/",
        "/api/search/..",     "/cover/99999999999",            "/covers/b.png",      "/cover/0%00",
    };
    const QByteArray collection = readFile(collectionPath());
    for (const QByteArray& target : targets) {
        const HttpReply r = get(target);
        EXPECT_TRUE(r.status == 404 || r.status == 400) << target.constData() << " " << r.status;
        EXPECT_FALSE(r.body.contains("root:")) << target.constData();
        EXPECT_FALSE(r.body.contains(coverBytes)) << target.constData();
        // The isEmpty test makes the check fail if the file could not be read. Otherwise no
        // 40-byte slice from offset 2 may appear in any body.
        EXPECT_FALSE(collection.isEmpty() || r.body.contains(collection.mid(2, 40))) << target.constData();
    }
    // An absolute URL as the request target: its path decides, and it is not ours.
    EXPECT_EQ(get("http://127.0.0.1/../../etc/passwd").status, 404);
    // What follows "?" is a query, never a path.
    const HttpReply query = get("/app.js?/../BaseData.dat");
    // The text after "?" does not change the route: app.js is served with its own type.
    EXPECT_EQ(query.header("Content-Type"), "text/javascript; charset=utf-8");
    // The server still answers.
    EXPECT_EQ(get("/api/volume/0").status, 200);
}

TEST_F(PocketServerTest, ScanAnswersTheCodesOfAPhotoWithTheirOwnedAnswer)
{
    // Two barcodes, the first owned and the second not, sit one above the other. The codes come
    // back in that order.
    const QImage photo = canvasWith(QSize(700, 500), {{barcodePicture("9784101010014"), QPoint(40, 40)},
                                                       {barcodePicture("9784151200342"), QPoint(40, 260)}});
    const HttpReply r = post("/api/scan", photoHeaders(), photoBody("image/png", pictureBytes(photo, "PNG")));
    ASSERT_EQ(r.status, 200) << r.body.constData();
    const QJsonArray codes = r.json()["codes"].toArray();
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[0]["code"].toString(), "9784101010014");
    EXPECT_TRUE(codes[0]["owned"].toBool());
    EXPECT_EQ(codes[0]["volumes"].toArray().at(0).toObject().value("title").toString(), QStringLiteral("坊っちゃん"));
    EXPECT_EQ(codes[1]["code"].toString(), "9784151200342");
    EXPECT_FALSE(codes[1]["owned"].toBool());

    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // A blank white JPEG is not an error: it gets 200 and an empty codes array.
    const HttpReply none = post("/api/scan", photoHeaders(), photoBody("image/jpeg", pictureBytes(blank, "JPEG")));
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(none.json(), QJsonObject({{"codes", QJsonArray()}}));
}

TEST_F(PocketServerTest, UploadsTooLargeOrNotImagesAreRefusedWithAJapaneseReason)
{
    QImage small(20, 20, QImage::Format_RGB32);
    small.fill(Qt::white);
    // A real small PNG for the cases where only the declared type or the framing is wrong.
    const QByteArray png = pictureBytes(small, "PNG");
    // Expected statuses: 413 for size, 415 for a missing, non-image or non-multipart type and for
    // text bytes or SVG under an image type, and 400 for a wrong field name, a body cut short or
    // an empty body.
    const struct {
        const char* what;
        HeaderList headers;
        QByteArray body;
        int status;
    } cases[] = {
        {"over 20 MB", photoHeaders(), photoBody("image/jpeg", QByteArray(kMaxUploadBytes + 1, 'x')), 413},
        {"text part", photoHeaders(), photoBody("text/plain", "hello"), 415},
        {"image type, text bytes", photoHeaders(), photoBody("image/png", "<html>not a picture</html>"), 415},
        {"vector drawing", photoHeaders(),
         photoBody("image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>"), 415},
        {"not multipart", kBearer + HeaderList{{"Content-Type", "image/png"}}, png, 415},
        {"no content type", kBearer, png, 415},
        {"other field", photoHeaders(), photoBody("image/png", png, "file"), 400},
        {"cut short", photoHeaders(), photoBody("image/png", png).chopped(10), 400},
        {"empty", photoHeaders(), QByteArray(), 400},
    };
    for (const auto& c : cases) {
        const HttpReply r = post("/api/scan", c.headers, c.body);
        EXPECT_EQ(r.status, c.status) << c.what;
        const QString error = r.json()["error"].toString();
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // The error must hold at least one character at or above U+3040, the start of the hiragana
        // block. That is how a Japanese reason is detected.
        EXPECT_TRUE(std::any_of(error.begin(), error.end(), [](QChar ch) { return ch.unicode() >= 0x3040; }))
            << c.what;
    }
    // A declared length over the limit is refused from the head alone.
    const QByteArray head = rawRequest("POST", "/api/scan", photoHeaders() + HeaderList{{"Content-Length", "209715200"}});
    const HttpReply declared = exchange(server->port(), head + "--" + kBoundary + "\r\n", 20000);
    EXPECT_EQ(declared.status, 413);
    EXPECT_EQ(get("/api/volume/0").status, 200);
}

TEST_F(PocketServerTest, AHundredConnectionsAtOnceAreAllAnsweredAndTheServerGoesOn)
{
    std::vector<std::unique_ptr<HttpExchange>> many;
    for (int i = 0; i < 100; ++i) {
        // Three targets in rotation by i%3, so search, owned and the page are each requested about
        // a third of the time.
        const QByteArray target = i % 3 == 0   ? QByteArray("/api/search?q=%E9%8A%80%E6%B2%B3")
                                  : i % 3 == 1 ? QByteArray("/api/owned?code=4101010013")
                                               : QByteArray("/");
        many.push_back(std::make_unique<HttpExchange>(server->port(), rawRequest("GET", target, kBearer)));
    }
    // Every exchange is built before any starts, then all are started in one pass, so the
    // connections overlap.
    for (auto& one : many)
        one->start();
    // Waits up to 60 s in all for every exchange to finish with an answer or a close.
    ASSERT_TRUE(spinUntil([&] { return std::all_of(many.begin(), many.end(), [](auto& e) { return e->isDone(); }); },
                          60000));
    int served = 0;
    for (auto& one : many)
        served += one->reply().status == 200 ? 1 : 0;
    // Served or refused, never left hanging; on this machine all are served.
    EXPECT_EQ(served, 100);
    // After the burst, an ordinary request is still answered correctly.
    EXPECT_EQ(get("/api/owned?code=9784101010014").json()["owned"].toBool(), true);
}
