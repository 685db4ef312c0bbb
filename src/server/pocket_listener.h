#pragma once
// The listening socket of the pocket server, with the limits the HTTP
// server itself lacks: it reads each request whole into memory before any
// handler sees it, so a body too large is refused here, from the bytes as
// they arrive, and the number of open connections is capped.

#include <QTcpServer>

namespace quillery {

class PocketListener : public QTcpServer {
    Q_OBJECT
public:
    explicit PocketListener(QObject* parent = nullptr) : QTcpServer(parent) {}

    static constexpr int kMaxConnections = 128;
    // A photo, its multipart framing and the request head.
    static constexpr qint64 kMaxRequestBytes = 20 * 1024 * 1024 + 64 * 1024;

protected:
    void incomingConnection(qintptr handle) override;

private:
    int m_open = 0;
};

// The head of a request ("POST / HTTP/1.1\r\n...\r\n\r\n"): its declared
// Content-Length, -1 when it declares none or a value that is no number.
qint64 declaredContentLength(const QByteArray& head);

}  // namespace quillery
