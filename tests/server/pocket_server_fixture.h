#pragma once
// A pocket server on 127.0.0.1 (any free port) over a small data folder the
// fixture writes: a few volumes, two with covers, one with a hostile title.

#include "http_exchange.h"
#include "pocket_server.h"
#include "support/collection_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace quillery::test {

inline const QByteArray kToken = "pocket-test-token-0123456789abcdef";
inline const HeaderList kBearer = {{"Authorization", "Bearer " + kToken}};
inline const QString kHostileTitle = QStringLiteral("<script>alert('x')</script><img src=x onerror=alert(1)>");

class PocketServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    HttpReply get(const QByteArray& target, const HeaderList& headers = kBearer)
    {
        return exchange(server->port(), rawRequest("GET", target, headers));
    }
    HttpReply post(const QByteArray& target, const HeaderList& headers, const QByteArray& body)
    {
        return exchange(server->port(), rawRequest("POST", target, headers, body));
    }
    QString collectionPath() const { return QDir(data.path()).filePath("BaseData.dat"); }
    bool writeCollection(const QStringList& lines) { return writeCollectionFile(collectionPath(), lines); }
    static QStringList books();

    QTemporaryDir data;
    QTemporaryDir program;
    QByteArray coverBytes;
    std::unique_ptr<PocketServer> server;
};

}  // namespace quillery::test
