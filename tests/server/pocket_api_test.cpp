// Every endpoint of the pocket catalogue against the fixture's collection.

#include "pocket_server_fixture.h"

#include "app/app_host.h"
#include "collection/collection_store.h"

#include <QJsonArray>
#include <QThread>
#include <QUrl>

using namespace quillery;
using namespace quillery::test;

namespace {

// Flattens the "volumes" array into "title/volume" strings, so both the order and the members can
// be compared as one list. A record with no volume gives "title/".
QStringList titles(const QJsonObject& answer)
{
    QStringList out;
    for (const QJsonValue& v : answer["volumes"].toArray())
        out.append(v["title"].toString() + u'/' + v["volume"].toString());
    return out;
}

// Percent-encodes the UTF-8 bytes of the text, so Japanese words and the full-width space reach
// the server as %XX escapes.
QByteArray encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

}  // namespace

TEST_F(PocketServerTest, SearchFindsEveryWordAndSaysHowManyInAll)
{
    // The two words are joined by a full-width space, which also separates words. Only the two
    // 銀河の歌 volumes match both, and total counts every hit.
    const HttpReply r = get("/api/search?q=" + encoded(QStringLiteral("銀河　シリーズ")));
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.header("Cache-Control"), "no-store");
    EXPECT_EQ(r.header("X-Content-Type-Options"), "nosniff");
    const QJsonObject answer = r.json();
    // The query comes back decoded, exactly as typed, full-width space included.
    EXPECT_EQ(answer["query"].toString(), QStringLiteral("銀河　シリーズ"));
    EXPECT_EQ(answer["total"].toInt(), 2);
    EXPECT_EQ(titles(answer), (QStringList{"銀河の歌/1", "銀河の歌/4"}));

    // A form's "+" is a blank; "%2B" a plus sign.
    EXPECT_EQ(get("/api/search?q=%E9%8A%80%E6%B2%B3+%E3%82%B7%E3%83%AA%E3%83%BC%E3%82%BA").json()["total"].toInt(), 2);
    // %2B decodes to a literal plus, unlike a bare "+", which is a blank.
    EXPECT_EQ(get("/api/search?q=%2B").json()["query"].toString(), "+");
    const QJsonObject first = get("/api/search?q=" + encoded(QStringLiteral("ぼっちゃん 夏目"))).json();
    EXPECT_EQ(first["total"].toInt(), 0);  // hiragana does not find the katakana reading
    // The katakana reading together with the author's surname finds the one record.
    const QJsonArray found = get("/api/search?q=" + encoded(QStringLiteral("ボッチャン 夏目"))).json()["volumes"].toArray();
    ASSERT_EQ(found.size(), 1);
    // This is the full shape of one volume. record is its row number, unset fields are empty
    // strings, published joins year, month and day with "/" and keeps "**", code is the form
    // stored, and cover is the route that serves it.
    EXPECT_EQ(found[0].toObject(), (QJsonObject{{"record", 0}, {"title", QStringLiteral("坊っちゃん")}, {"volume", ""},
                                               {"author", QStringLiteral("夏目 漱石")}, {"publisher", QStringLiteral("新潮社")},
                                               {"published", "1950/01/**"}, {"purchase", ""}, {"read", QStringLiteral("既読")},
                                               {"code", "978-4-10-101001-4"}, {"series", ""}, {"cover", "/cover/0"}}));
    // "+" decodes to a blank, so the query has no words and gets 400 with an error. A missing q
    // gets 400 too.
    const HttpReply empty = get("/api/search?q=+");
    EXPECT_EQ(empty.status, 400);
    EXPECT_FALSE(empty.json()["error"].toString().isEmpty());
    EXPECT_EQ(get("/api/search").status, 400);
}

TEST_F(PocketServerTest, OwnedTakesIsbn10And13WithOrWithoutHyphens)
{
    struct Case {
        QByteArray code;
        QString answered;
        bool valid;
        bool owned;
    };
    // ISBN-10 forms answer with their 978 ISBN-13 form, for example 4101010013 gives
    // 9784101010014. Record 1 is stored as 4061820265 yet is found by its 13-digit form, so
    // matching compares normalised codes. 9784101010015 has a wrong check digit, so it is not
    // valid, and a code that is not valid is returned unchanged.
    const Case cases[] = {
        {"9784101010014", "9784101010014", true, true},   {"978-4-10-101001-4", "9784101010014", true, true},
        {"4101010013", "9784101010014", true, true},      {"4-10-101001-3", "9784101010014", true, true},
        {"9784061820265", "9784061820265", true, true},   {"4-06-182026-5", "9784061820265", true, true},
        {"9784088821238", "9784088821238", true, true},   {"4088821238", "9784088821238", true, true},
        {"9784151200342", "9784151200342", true, false},  {"9784101010015", "9784101010015", false, false},
        {"abc", "abc", false, false},
    };
    for (const Case& c : cases) {
        const HttpReply r = get("/api/owned?code=" + c.code);
        ASSERT_EQ(r.status, 200) << c.code.constData();
        const QJsonObject answer = r.json();
        EXPECT_EQ(answer["code"].toString(), c.answered) << c.code.constData();
        EXPECT_EQ(answer["valid"].toBool(), c.valid) << c.code.constData();
        EXPECT_EQ(answer["owned"].toBool(), c.owned) << c.code.constData();
        // A volume is listed only when the code is owned.
        EXPECT_EQ(answer["volumes"].toArray().size(), c.owned ? 1 : 0) << c.code.constData();
    }
    // An empty code is a bad request, while "abc" is answered 200 with valid set to false.
    EXPECT_EQ(get("/api/owned?code=").status, 400);
}

TEST_F(PocketServerTest, SeriesInVolumeOrderWithItsGaps)
{
    // The series comes back in volume order. With volumes 1 and 4 present, the gaps are "2" and
    // "3", given as strings.
    const QJsonObject answer = get("/api/series?title=" + encoded(QStringLiteral("銀河シリーズ"))).json();
    EXPECT_EQ(answer["title"].toString(), QStringLiteral("銀河シリーズ"));
    EXPECT_EQ(titles(answer), (QStringList{"銀河の歌/1", "銀河の歌/4"}));
    EXPECT_EQ(answer["gaps"].toArray(), (QJsonArray{"2", "3"}));
    EXPECT_EQ(get("/api/series?title=").status, 400);
}

TEST_F(PocketServerTest, VolumeAndCoverByRecordNumber)
{
    // Record numbers are row indices in books(), so 2 is the third line, stored as 9784088821238.
    const HttpReply volume = get("/api/volume/2");
    ASSERT_EQ(volume.status, 200);
    EXPECT_EQ(volume.json()["code"].toString(), "9784088821238");
    // Record 2 has no front cover, so cover is null rather than an empty string.
    EXPECT_TRUE(volume.json()["cover"].isNull());
    // A stored cover that is no picture is no cover.
    EXPECT_TRUE(get("/api/volume/3").json()["cover"].isNull());
    EXPECT_EQ(get("/api/volume/0").json()["cover"].toString(), "/cover/0");
    // Rows 0 to 4 exist, so 5 is one past the end and gets 404 with a JSON error.
    const HttpReply missing = get("/api/volume/5");
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.json()["error"].toString().isEmpty());

    const HttpReply cover = get("/cover/0");
    ASSERT_EQ(cover.status, 200);
    EXPECT_EQ(cover.header("Content-Type"), "image/png");
    // The body must be exactly the PNG bytes the fixture wrote.
    EXPECT_EQ(cover.body, coverBytes);
    // No cover, a cover that is no image, a record that does not exist.
    for (const QByteArray& target : {QByteArray("/cover/1"), QByteArray("/cover/3"), QByteArray("/cover/4"),
                                     QByteArray("/cover/99")}) {
        // 1 has no cover, 3 points at a text file, 4 at an absolute path, and 99 does not exist.
        // All give 404, and the bodies show neither the text file nor the system file.
        const HttpReply none = get(target);
        EXPECT_EQ(none.status, 404) << target.constData();
        EXPECT_FALSE(none.body.contains("secret notes"));
        EXPECT_FALSE(none.body.contains("root:"));
    }
}

TEST_F(PocketServerTest, HostileTitlesComeBackAsJsonStringsOnly)
{
    // "悪意" is the author of the hostile record, so this search returns that record.
    const HttpReply r = get("/api/search?q=" + encoded(QStringLiteral("悪意")));
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
    // The body holds no angle bracket at all, yet json() gives back the exact title. The brackets
    // must therefore be written as JSON escapes.
    EXPECT_FALSE(r.body.contains('<'));
    EXPECT_FALSE(r.body.contains('>'));
    const QJsonArray volumes = r.json()["volumes"].toArray();
    ASSERT_EQ(volumes.size(), 1);
    EXPECT_EQ(volumes[0]["title"].toString(), kHostileTitle);
    // The query itself is given back as a string too.
    const HttpReply echoed = get("/api/search?q=" + encoded(QStringLiteral("\"><script>x</script>")));
    EXPECT_FALSE(echoed.body.contains("<script"));
    EXPECT_EQ(echoed.json()["query"].toString(), QStringLiteral("\"><script>x</script>"));
}

TEST_F(PocketServerTest, PageFilesWithTheirTypes)
{
    // Each page file has its own Content-Type, and all carry the same full content security
    // policy.
    const struct {
        QByteArray target, type;
    } files[] = {{"/", "text/html; charset=utf-8"},
                 {"/app.js", "text/javascript; charset=utf-8"},
                 {"/app.css", "text/css; charset=utf-8"}};
    for (const auto& f : files) {
        const HttpReply r = get(f.target);
        EXPECT_EQ(r.status, 200) << f.target.constData();
        EXPECT_EQ(r.header("Content-Type"), f.type);
        EXPECT_FALSE(r.body.isEmpty());
        EXPECT_EQ(r.header("Content-Security-Policy"),
                  "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob:; connect-src 'self'; "
                  "form-action 'none'; base-uri 'none'; frame-ancestors 'none'");
    }
    // POST to a GET route and GET to /api/scan both give 405, not 404.
    EXPECT_EQ(post("/", kBearer, "x").status, 405);
    EXPECT_EQ(post("/api/search?q=a", kBearer, "x").status, 405);
    EXPECT_EQ(get("/api/scan").status, 405);
}

TEST_F(PocketServerTest, ASavedChangeIsSeenByTheNextSearches)
{
    EXPECT_EQ(get("/api/search?q=" + encoded(QStringLiteral("新刊"))).json()["total"].toInt(), 0);
    // Saved as the program saves: through the collection store's guarded rewrite.
    RecordingMessages messages;
    NullAppHost host;
    // The store writes the collection file the way the program does, and any failure texts go to
    // messages.
    CollectionStore store(messages, host);
    store.setCollectionPath(collectionPath());
    ASSERT_TRUE(store.LoadCollection());
    // If the append fails, the store's messages are printed.
    ASSERT_TRUE(store.AppendRecord(lineWith({{Item::ISBN, "9784151200342"}, {Item::Title, "新刊"}})))
        << messages.texts().join(u'\n').toStdString();
    // The file is looked at once a second at most and read on a thread of
    // its own; the answers meanwhile come from the previous table.
    int total = 0;
    // Each poll is a real request, polled for up to 15 s until the reload has taken effect.
    EXPECT_TRUE(spinUntil(
        [&] {
            total = get("/api/search?q=" + encoded(QStringLiteral("新刊"))).json()["total"].toInt();
            return total == 1;
        },
        15000));
    // The new record's ISBN-10 form finds it, and it gets record number 5, after the five fixture
    // rows.
    EXPECT_TRUE(get("/api/owned?code=4151200347").json()["owned"].toBool());
    EXPECT_EQ(get("/api/volume/5").json()["title"].toString(), QStringLiteral("新刊"));
}

TEST_F(PocketServerTest, AnUnreadableSaveKeepsThePreviousTable)
{
    QString loadError;
    // An empty text from catalogueLoaded means a good load, as in the fixture. Any other text is
    // the failure reason.
    QObject::connect(server.get(), &PocketServer::catalogueLoaded, [&](const QString& e) { loadError = e; });
    ASSERT_TRUE(writeCollectionFile(collectionPath(), {QStringLiteral("not a record")}));
    EXPECT_TRUE(spinUntil(
        [&] {
            get("/api/volume/0");
            return !loadError.isEmpty();
        },
        15000));
    EXPECT_TRUE(loadError.contains(collectionPath())) << loadError.toStdString();
    // After the failed reload the previous table still answers.
    EXPECT_EQ(get("/api/volume/0").json()["title"].toString(), QStringLiteral("坊っちゃん"));
    // Drops every connection from the server's signals, including the lambda that captures
    // loadError by reference, before that local goes out of scope.
    server->disconnect();
}
