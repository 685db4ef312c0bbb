/*
 * Sends one raw HTTP/1.1 request to a local port and gathers the reply without a running event
 * loop. rawRequest builds the bytes; HttpExchange writes them once the socket connects, parses the
 * status line and headers when the blank line arrives, and finishes when Content-Length body bytes
 * are in or the socket closes or fails. exchange drives one exchange by pumping events through
 * spinUntil and returns the reply as far as it got.
 */
#include "http_exchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>

namespace quillery::test {

QJsonObject HttpReply::json() const
{
    return QJsonDocument::fromJson(body).object();
}

QByteArray rawRequest(const QByteArray& method, const QByteArray& target, const HeaderList& headers,
                      const QByteArray& body)
{
    QByteArray raw = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [name, value] : headers)
        raw += name + ": " + value + "\r\n";
    // A POST always carries a length, so an empty one sends "Content-Length: 0".
    if (!body.isEmpty() || method == "POST")
        raw += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return raw + "\r\n" + body;
}

HttpExchange::HttpExchange(quint16 port, QByteArray request, QObject* parent)
    : QObject(parent), m_port(port), m_request(std::move(request))
{
    connect(&m_socket, &QTcpSocket::connected, this, [this] { m_socket.write(m_request); });
    connect(&m_socket, &QTcpSocket::readyRead, this, &HttpExchange::received);
    connect(&m_socket, &QTcpSocket::disconnected, this, &HttpExchange::finish);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &HttpExchange::finish);
}

void HttpExchange::start()
{
    m_socket.connectToHost(QHostAddress::LocalHost, m_port);
}

void HttpExchange::received()
{
    m_data += m_socket.readAll();
    if (m_headEnd < 0) {
        // The head is parsed only once; later chunks only add body bytes.
        m_headEnd = m_data.indexOf("\r\n\r\n");
        if (m_headEnd < 0)
            return;
        const QList<QByteArray> lines = m_data.left(m_headEnd).split('\n');
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        m_reply.status = statusLine.value(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                m_reply.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // Without Content-Length the body length is 0, so the reply is done as soon as the head
        // is.
        m_length = m_reply.headers.value("content-length", "0").toLongLong();
    }
    // The body starts 4 bytes past the head's end; with the head ending at 100, body bytes count
    // from 104.
    if (m_data.size() - (m_headEnd + 4) >= m_length)
        finish();
}

void HttpExchange::finish()
{
    if (m_done)
        return;
    // Set before abort, because abort can emit disconnected and call finish again, which this flag
    // turns into a no-op.
    m_done = true;
    if (m_headEnd >= 0)
        m_reply.body = m_data.mid(m_headEnd + 4, m_length);
    else
        m_reply.status = 0;
    m_socket.abort();
    Q_EMIT finished();
}

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The short sleep keeps the loop from spinning flat out between event passes.
        QThread::msleep(1);
    }
    return true;
}

HttpReply exchange(quint16 port, const QByteArray& request, int timeoutMs)
{
    HttpExchange one(port, request);
    one.start();
    spinUntil([&] { return one.isDone(); }, timeoutMs);
    return one.reply();
}

}  // namespace quillery::test
