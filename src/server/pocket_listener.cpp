#include "pocket_listener.h"

#include "pocket_replies.h"
#include "pocket_upload.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

namespace quillery {
namespace {

constexpr qsizetype kMaxHeadBytes = 16 * 1024;
constexpr int kDrainMs = 3000;
// A connection that sends nothing for this long is closed, so that idle
// connections cannot take all the places.
constexpr int kIdleMs = 30000;

// Counts what a connection sends between two answers. The HTTP server
// reads whatever arrives; this looks first (it is connected first) and
// takes the connection over when a request grows beyond the limit: it
// answers 413 itself, reads and drops what the client is still sending,
// so that the client gets to read the answer, and closes.
class RequestSizeGuard : public QObject {
public:
    explicit RequestSizeGuard(QTcpSocket* socket) : QObject(socket), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &RequestSizeGuard::arrived);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            startOfRequest();
            m_idle.start();
        });
        m_idle.setSingleShot(true);
        m_idle.setInterval(kIdleMs);
        connect(&m_idle, &QTimer::timeout, socket, &QTcpSocket::abort);
        m_idle.start();
    }

private:
    void startOfRequest()
    {
        m_sinceAnswer = 0;
        m_head.clear();
        m_headRead = false;
    }

    void arrived()
    {
        m_idle.start();
        if (m_refused) {
            m_socket->readAll();
            return;
        }
        const qint64 fresh = m_socket->bytesAvailable();
        if (!m_headRead) {
            m_head += m_socket->peek(kMaxHeadBytes - m_head.size());
            const qsizetype end = m_head.indexOf("\r\n\r\n");
            m_headRead = end >= 0 || m_head.size() >= kMaxHeadBytes;
            if (end >= 0 && declaredContentLength(m_head.left(end + 2)) > PocketListener::kMaxRequestBytes)
                return refuse();
        }
        m_sinceAnswer += fresh;
        if (m_sinceAnswer > PocketListener::kMaxRequestBytes)
            refuse();
    }

    void refuse()
    {
        m_refused = true;
        // The HTTP server reads this connection no more.
        QObject::disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        connect(m_socket, &QTcpSocket::readyRead, this, [this] { m_socket->readAll(); });
        m_socket->readAll();
        const QByteArray body =
            QJsonDocument(QJsonObject{{"error", uploadTooLargeMessage()}}).toJson(QJsonDocument::Compact);
        QByteArray answer = "HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json; charset=utf-8\r\n"
                            "Content-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : safetyHeaders())
            answer += name + ": " + value + "\r\n";
        m_socket->write(answer + "\r\n" + body);
        QTimer::singleShot(kDrainMs, this, [this] { m_socket->abort(); });
    }

    QTcpSocket* m_socket;
    QTimer m_idle;
    QByteArray m_head;
    qint64 m_sinceAnswer = 0;
    bool m_headRead = false;
    bool m_refused = false;
};

}  // namespace

qint64 declaredContentLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        return ok && length >= 0 ? length : -1;
    }
    return -1;
}

void PocketListener::incomingConnection(qintptr handle)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    // Refused: closed before a byte is read, and never handed on.
    if (m_open >= kMaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // An answer goes out in several writes (head, body): without this the
    // last part waits for the client's delayed acknowledgement (40 ms).
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    new RequestSizeGuard(socket);
    addPendingConnection(socket);
}

}  // namespace quillery
