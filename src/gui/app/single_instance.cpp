#include "app/single_instance.h"

#include "app/forwarded_command_line.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QVariant>
#include <QtEndian>
#include <pwd.h>
#include <unistd.h>

namespace quillery::gui {
namespace {

constexpr char kHandled = 0x06;
constexpr int kConnectTimeoutMs = 2000;
constexpr qsizetype kHeaderBytes = 4;
constexpr int kRetryMs = 50;

QString userName()
{
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(getuid());
}

// The folder as the file system resolves it (links followed), also before it
// exists: a first start may come before the folder is made, and the next
// start must arrive at the same name.
QString resolvedFolder(const QString& folder)
{
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList missing;
    while (!QFileInfo::exists(existing) && !QDir(existing).isRoot()) {
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + u'/' + missing.join(u'/'));
}

}  // namespace

QString SingleInstance::serverName(const QString& programFolder)
{
    const QString folder = resolvedFolder(programFolder);
    // A digest keeps the socket path short and free of the folder's characters.
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("ORVENAAppUniqueQuillery") + userName() + u'-' + QString::fromLatin1(digest);
}

QByteArray SingleInstance::requestFor(const QStringList& arguments)
{
    return arguments.size() >= 2 ? encodeForwardedCommandLine(arguments) : QByteArray();
}

bool SingleInstance::handOver(const QString& name, const QByteArray& request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    char header[kHeaderBytes];
    qToLittleEndian<quint32>(quint32(request.size()), header);
    socket.write(header, kHeaderBytes);
    socket.write(request);
    socket.flush();
    if (!socket.waitForBytesWritten(kConnectTimeoutMs) && socket.bytesToWrite() > 0)
        return false;
    // The running program may be busy; its answer comes when it took the
    // request. A program that went away still counts as the running one.
    while (socket.bytesAvailable() == 0 && socket.state() == QLocalSocket::ConnectedState)
        if (!socket.waitForReadyRead(timeoutMs))
            break;
    return true;
}

SingleInstance::Start SingleInstance::start(const QString& name, const QByteArray& request, int waitMs)
{
    // The lock lies beside the socket; it decides which of two starts at the
    // same moment listens, so that neither removes the other's socket.
    lock_ = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);  // held for the program's whole run; stale only when its process is gone
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (handOver(name, request))
            return Start::HandedOver;
        if (lock_->tryLock(0)) {
            if (listen(name))
                return Start::First;
            break;  // so that later starts need not wait for a name this one cannot serve
        }
        if (lock_->error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        QThread::msleep(kRetryMs);
    }
    lock_.reset();
    return Start::Alone;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
}

bool SingleInstance::listen(const QString& name, QString* error)
{
    if (server_->listen(name))
        return true;
    // A socket file left behind by a program that crashed blocks the name.
    if (server_->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(name)
        && server_->listen(name))
        return true;
    if (error)
        *error = server_->errorString();
    return false;
}

void SingleInstance::setReceiver(Receiver receiver)
{
    receiver_ = std::move(receiver);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptPending, Qt::UniqueConnection);
    acceptPending();
}

void SingleInstance::acceptPending()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    if (socket->property("handled").toBool() || socket->bytesAvailable() < kHeaderBytes)
        return;
    char header[kHeaderBytes];
    socket->peek(header, kHeaderBytes);
    const quint32 size = qFromLittleEndian<quint32>(header);
    if (size > quint32(kForwardedBlockBytes)) {
        socket->abort();  // not one of ours
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(size))
        return;
    socket->read(kHeaderBytes);
    const QByteArray block = socket->read(size);
    socket->setProperty("handled", true);
    if (receiver_)
        receiver_(block);
    socket->write(&kHandled, 1);
    socket->flush();
    socket->disconnectFromServer();
}

}  // namespace quillery::gui
