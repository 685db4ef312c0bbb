#pragma once
// One running program per user. The first start listens on a local socket
// named after the user; a later start hands its command line over the socket
// and waits until the running program has acted on it.
//
// On the socket, a start sends the byte count (32 bits, little-endian) and
// the bytes: nothing when it only wants the running window raised, else the
// 710-byte forwarded command line. The running program answers one byte once
// it has handled the request.

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace quillery::gui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QByteArray& block)>;

    // "ORVENAAppUniqueQuillery" and the user's name.
    static QString serverName();
    // What a later start sends: the block when it has two or more arguments,
    // else nothing.
    static QByteArray requestFor(const QStringList& arguments);
    // True when a running program took the request (and has handled it).
    static bool handOver(const QString& name, const QByteArray& request, int timeoutMs = 120000);

    explicit SingleInstance(QObject* parent = nullptr);
    // Claims the name. Requests that arrive before a receiver is set wait in
    // the server's queue.
    bool listen(const QString& name, QString* error = nullptr);
    void setReceiver(Receiver receiver);

private:
    void acceptPending();
    void readRequest(QLocalSocket* socket);

    QLocalServer* server_;
    Receiver receiver_;
};

}  // namespace quillery::gui
