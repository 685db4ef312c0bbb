#pragma once
// One running program per user and program folder. The first start takes a
// lock and listens on a local socket, both named after the user and the
// program folder; a later start for the same folder hands its command line
// over the socket and waits until the running program has acted on it.
// Programs with different program folders run side by side.
//
// On the socket, a start sends the byte count (32 bits, little-endian) and
// the bytes: nothing when it only wants the running window raised, else the
// 710-byte forwarded command line. The running program answers one byte once
// it has handled the request.

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace quillery::gui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QByteArray& block)>;

    // "ORVENAAppUniqueQuillery", the user's name and a digest of the program
    // folder (as the file system resolves it, so that two spellings of one
    // folder are one program).
    static QString serverName(const QString& programFolder);
    // What a later start sends: the block when it has two or more arguments,
    // else nothing.
    static QByteArray requestFor(const QStringList& arguments);
    // True when a running program took the request (and has handled it).
    static bool handOver(const QString& name, const QByteArray& request, int timeoutMs = 120000);

    enum class Start {
        HandedOver,  // a running program took the request: this start ends
        First,       // this start holds the name
        Alone,       // the name could not be had: this start runs on its own
    };
    // What a start does: hands the request to the program that holds the
    // name, or takes the name. A program that holds the lock but does not
    // listen yet is still starting: it is waited for up to `waitMs`.
    Start start(const QString& name, const QByteArray& request, int waitMs = 10000);

    explicit SingleInstance(QObject* parent = nullptr);
    // Claims the name. Requests that arrive before a receiver is set wait in
    // the server's queue.
    bool listen(const QString& name, QString* error = nullptr);
    void setReceiver(Receiver receiver);

private:
    void acceptPending();
    void readRequest(QLocalSocket* socket);

    QLocalServer* server_;
    std::unique_ptr<QLockFile> lock_;
    Receiver receiver_;
};

}  // namespace quillery::gui
