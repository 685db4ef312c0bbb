/*
 * Runs an HTTP server on the loopback address: the constructor binds a kernel-chosen port and
 * starts a thread that polls for connections and hands each one to a thread of its own. answer()
 * reads the request head, records it and its arrival time under the mutex, picks a route, and
 * sends the reply whole, delayed, cut short or stalled. The destructor raises stopping_, which
 * every wait loop checks, then joins the accepting thread before the connection threads.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace quillery::test {
namespace {

int listenOnLoopback(int* port)
{
    // Port 0 lets the kernel pick a free port; getsockname() then reads back the one chosen.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd, 16);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

// Loops because send() may take only part of the bytes; MSG_NOSIGNAL turns a closed peer into an
// error return instead of SIGPIPE, and any error ends sending silently.
void sendAll(int fd, QByteArrayView bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    // Other codes get this generic phrase; the status line still carries the number itself.
    default: return "Status";
    }
}

// The body as chunks of 16 bytes and the closing empty chunk; cut after
// `cutAfter` bytes of the body, the chunks end there, unclosed.
QByteArray chunkedBody(const QByteArray& body, qsizetype cutAfter)
{
    const QByteArray sent = cutAfter >= 0 ? body.first(std::min(cutAfter, body.size())) : body;
    QByteArray out;
    // A 40-byte body becomes chunks sized "10", "10" and "8" (hex, so 16, 16 and 8); with cutAfter
    // 20 only the 16-byte and 4-byte chunks are made.
    for (qsizetype at = 0; at < sent.size(); at += 16) {
        const QByteArray piece = sent.mid(at, 16);
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    // The closing zero-length chunk is added only when the body is not cut.
    if (cutAfter < 0)
        out += "0\r\n\r\n";
    return out;
}

}  // namespace

int unusedLocalPort()
{
    int port = 0;
    const int fd = listenOnLoopback(&port);
    ::close(fd);
    return port;
}

LocalHttpServer::LocalHttpServer()
{
    listener_ = listenOnLoopback(&port_);
    // Started last, so listener_ and port_ are set before serve() reads them.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The accepting thread is joined first, so clients_ stops growing before its threads are
    // joined; their loops see stopping_ and end.
    stopping_ = true;
    thread_.join();
    for (std::thread& client : clients_)
        client.join();
    ::close(listener_);
}

void LocalHttpServer::route(const QString& pathAndQuery, HttpRoute route)
{
    const QMutexLocker lock(&mutex_);
    // Guarded because connection threads read routes_ concurrently; the same key again replaces
    // the route.
    routes_.insert(pathAndQuery, std::move(route));
}

QString LocalHttpServer::url(const QString& pathAndQuery) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery);
}

QList<QByteArray> LocalHttpServer::requests() const
{
    const QMutexLocker lock(&mutex_);
    return requests_;
}

QList<ServedTimes> LocalHttpServer::servedTimes() const
{
    const QMutexLocker lock(&mutex_);
    return times_;
}

void LocalHttpServer::serve()
{
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // A 50 ms timeout lets the loop see stopping_ even when no one connects.
        if (poll(&p, 1, 50) <= 0)
            continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        // Only this thread appends to clients_, and the destructor reads it only after joining
        // this thread.
        clients_.emplace_back([this, client] {
            answer(client);
            ::close(client);
        });
    }
}

void LocalHttpServer::answer(int client)
{
    QByteArray head;
    char buffer[4096];
    // Reads until the blank line ending the head; 5 s of silence or a closed connection ends the
    // exchange unrecorded.
    while (!head.contains("\r\n\r\n")) {
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0)
            return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, n);
    }
    // "GET /path?query HTTP/1.1", or an absolute address when a proxy asks.
    QByteArray target = head.split(' ').value(1);
    if (target.startsWith("http://"))
        target = target.mid(target.indexOf('/', 7));
    HttpRoute route{404, QByteArray("not found")};
    qsizetype served = 0;
    {
        const QMutexLocker lock(&mutex_);
        // The index of this request's entry, used to fill its answering time after the unlocked
        // delay while other threads may append.
        served = requests_.size();
        requests_.append(head);
        times_.append({std::chrono::steady_clock::now(), {}});
        // An exact route first, then one for the path whatever the query.
        const QString exact = QString::fromUtf8(target);
        // Exact target first, then the part before '?', then the 404 default.
        route = routes_.value(exact, routes_.value(exact.section(u'?', 0, 0), route));
    }
    // Slept in 10 ms steps so a long delay does not hold up the destructor.
    for (int waited = 0; waited < route.delayMs && !stopping_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    {
        const QMutexLocker lock(&mutex_);
        times_[served].answering = std::chrono::steady_clock::now();
    }
    const QByteArray length = route.chunked ? QByteArray("Transfer-Encoding: chunked")
                                            : "Content-Length: " + QByteArray::number(route.body.size());
    const QByteArray responseHead = QByteArray("HTTP/1.1 ") + QByteArray::number(route.status) + ' '
                                    + reasonPhrase(route.status) + "\r\n" + length
                                    + "\r\nConnection: close\r\n\r\n";
    sendAll(client, responseHead);
    const QByteArray body = route.chunked ? chunkedBody(route.body, route.cutAfter) : route.body;
    // Without chunking, the first cutAfter bytes of the body are sent; either way the connection
    // then closes.
    if (route.cutAfter >= 0) {
        // A chunked body was cut as it was made.
        sendAll(client, route.chunked ? QByteArrayView(body)
                                      : QByteArrayView(body).first(std::min(route.cutAfter, body.size())));
        return;  // closed: the rest never comes
    }
    if (route.stallAfter < 0) {
        sendAll(client, body);
        return;
    }
    // Only stallAfter bytes go out; the rest of the body is never sent.
    sendAll(client, QByteArrayView(body).first(route.stallAfter));
    // Until the client gives up (its stop or time-out), the server stops, or 20 s.
    for (int i = 0; i < 400 && !stopping_; ++i) {
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
            return;
    }
}

}  // namespace quillery::test
