#pragma once
// The pocket catalogue: a small read-only web server over one data folder's
// collection, for a phone on the home network. It reads the collection file
// itself and reloads it when the file changes, so it follows every saved
// change of the desktop program; it never writes a file.

#include "settings/program_paths.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace quillery {

struct PocketServerOptions {
    QHostAddress bind = QHostAddress::LocalHost;  // or QHostAddress::Any for the home network
    quint16 port = 8730;                          // 0: any free port (tests)
    QString token;                                // required, non-empty
};

class PocketServer : public QObject {
    Q_OBJECT
public:
    // `dataFolderPath`: the data folder whose collection file is served;
    // `paths`: the program's folders (the image cache of the covers).
    PocketServer(const QString& dataFolderPath, const ProgramPaths& paths, QObject* parent = nullptr);
    ~PocketServer() override;

    // Listens and starts loading the collection. False with *error in
    // Japanese (no token, port in use, ...).
    bool start(const PocketServerOptions& options, QString* error);
    void stop();
    bool isRunning() const;
    quint16 port() const;
    // The address a phone opens: http://<host>:<port>/?token=<token>; host =
    // the first non-loopback IPv4 address of the machine when bound to the
    // home network, the bound address (127.0.0.1) otherwise.
    QUrl pageAddress() const;

    // Whether a collection is loaded (requests before the first load get 503).
    bool hasCatalogue() const;

Q_SIGNALS:
    // A load of the collection finished: a new table is served, or the
    // previous one kept (then `error` says why, in Japanese).
    void catalogueLoaded(const QString& error);

private:
    class Front;
    std::unique_ptr<Front> m_front;
};

}  // namespace quillery
