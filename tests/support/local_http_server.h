#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the network tests: it answers
// each request from a table of routes, keeps the request heads it received,
// and stops when destroyed. Nothing here reaches beyond this machine.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <thread>

namespace quillery::test {

struct HttpRoute {
    int status = 200;
    QByteArray body;
    // Sends the head and this much of the body, then waits (up to 20 s, or
    // until the server stops) before closing: a server that stalls.
    qsizetype stallAfter = -1;
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Routes are matched on the path with its query ("/v1/get?isbn=1"), then
    // on the path alone ("/api/opensearch"). Unknown paths answer 404.
    void route(const QString& pathAndQuery, HttpRoute route);
    int port() const { return port_; }
    QString url(const QString& pathAndQuery) const;
    // The heads of the requests received so far, in order.
    QList<QByteArray> requests() const;

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable QMutex mutex_;
    QHash<QString, HttpRoute> routes_;
    QList<QByteArray> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
int unusedLocalPort();

}  // namespace quillery::test
