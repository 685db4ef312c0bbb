#pragma once
// Raw HTTP/1.1 exchanges with a server on this machine, driven by the event
// loop (the server under test may share the thread). Requests are sent
// byte for byte as given, so paths reach the server exactly as written.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpSocket>

namespace quillery::test {

struct HttpReply {
    int status = 0;  // 0: no answer (the connection was closed or timed out)
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    QJsonObject json() const;
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// "METHOD target HTTP/1.1" with a Host header, the headers given and the
// body with its Content-Length.
QByteArray rawRequest(const QByteArray& method, const QByteArray& target, const HeaderList& headers = {},
                      const QByteArray& body = {});

// One exchange on its own connection; finished() once answered or closed.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    HttpExchange(quint16 port, QByteArray request, QObject* parent = nullptr);
    void start();
    bool isDone() const { return m_done; }
    const HttpReply& reply() const { return m_reply; }

Q_SIGNALS:
    void finished();

private:
    void received();
    void finish();

    quint16 m_port;
    QByteArray m_request;
    QTcpSocket m_socket;
    QByteArray m_data;
    qsizetype m_headEnd = -1;
    qsizetype m_length = -1;
    HttpReply m_reply;
    bool m_done = false;
};

// Sends `request` and waits (running the event loop) for the answer.
HttpReply exchange(quint16 port, const QByteArray& request, int timeoutMs = 20000);

// Runs the event loop until `done` holds or the time is up.
bool spinUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace quillery::test
