#include "pocket_server_fixture.h"

#include <QBuffer>
#include <QImage>

namespace quillery::test {

QStringList PocketServerTest::books()
{
    return {
        lineWith({{Item::ISBN, "978-4-10-101001-4"}, {Item::Title, "坊っちゃん"}, {Item::TitleKana, "ボッチャン"},
                  {Item::Author1, "夏目 漱石"}, {Item::Publication, "新潮社"}, {Item::FirstY, "1950"},
                  {Item::FirstM, "01"}, {Item::FirstD, "**"}, {Item::Read, "既読"}, {Item::FrontCover, "covers/b.png"}}),
        lineWith({{Item::ISBN, "4061820265"}, {Item::Title, "銀河の歌"}, {Item::Volume, "1"},
                  {Item::Series, "銀河シリーズ"}}),
        lineWith({{Item::ISBN, "9784088821238"}, {Item::Title, "銀河の歌"}, {Item::Volume, "4"},
                  {Item::Series, "銀河シリーズ"}}),
        lineWith({{Item::Title, kHostileTitle}, {Item::Author1, "悪意"}, {Item::FrontCover, "covers/notes.txt"}}),
        // A cover stored as an absolute path to a file that is no image.
        lineWith({{Item::Title, "絶対"}, {Item::FrontCover, "/etc/passwd"}}),
    };
}

void PocketServerTest::SetUp()
{
    ASSERT_TRUE(writeCollection(books()));
    QDir(data.path()).mkdir("covers");
    QImage cover(8, 12, QImage::Format_RGB32);
    cover.fill(Qt::darkBlue);
    // coverBytes keeps the exact PNG, so tests can compare the served cover byte for byte.
    QBuffer png(&coverBytes);
    png.open(QIODevice::WriteOnly);
    cover.save(&png, "PNG");
    writeFile(QDir(data.path()).filePath("covers/b.png"), coverBytes);
    writeFile(QDir(data.path()).filePath("covers/notes.txt"), "secret notes");

    server = std::make_unique<PocketServer>(data.path(), ProgramPaths::forProgramFolder(program.path()));
    bool loaded = false;
    const QMetaObject::Connection first = QObject::connect(server.get(), &PocketServer::catalogueLoaded, [&](const QString& error) {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        loaded = true;
    });
    QString error;
    ASSERT_TRUE(server->start({QHostAddress::LocalHost, 0, QString::fromLatin1(kToken)}, &error))
        << error.toStdString();
    ASSERT_NE(server->port(), 0);
    const bool inTime = spinUntil([&] { return loaded; }, 20000);
    // The lambda captures locals by reference, so it is disconnected before SetUp returns.
    QObject::disconnect(first);
    ASSERT_TRUE(inTime);
}

}  // namespace quillery::test
