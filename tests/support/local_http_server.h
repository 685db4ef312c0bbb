#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the network tests: it answers
// each request from a table of routes, each connection on a thread of its
// own, keeps the request heads it received and when, and stops when
// destroyed. Nothing here reaches beyond this machine.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace quillery::test {

struct HttpRoute {
    int status = 200;
    QByteArray body;
    // Sends the head and this much of the body, then waits (up to 20 s, or
    // until the server stops) before closing: a server that stalls.
    qsizetype stallAfter = -1;
    // Waits this long before answering: a slow server.
    int delayMs = 0;
    // Sends the head and this much of the body, then closes the connection:
    // an answer cut short (fewer bytes than its Content-Length, or a
    // chunked body without its last chunk).
    qsizetype cutAfter = -1;
    // Sends the body as chunks of 16 bytes (Transfer-Encoding: chunked).
    bool chunked = false;
};

// When the server had read a request's head, and when it began to answer.
struct ServedTimes {
    std::chrono::steady_clock::time_point received;
    std::chrono::steady_clock::time_point answering;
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
    // Their times, in the same order (requests are served side by side, so
    // these show whether a client let two of them overlap).
    QList<ServedTimes> servedTimes() const;

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable QMutex mutex_;
    QHash<QString, HttpRoute> routes_;
    QList<QByteArray> requests_;
    QList<ServedTimes> times_;
    std::thread thread_;
    std::vector<std::thread> clients_;  // one per connection, joined on destruction
};

// A port on 127.0.0.1 that nothing listens on.
int unusedLocalPort();

}  // namespace quillery::test
