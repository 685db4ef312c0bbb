/*
 * Starts and stops the pocket catalogue server and reports where it can be reached. start() checks
 * the token, builds the catalogue holder, the HTTP server with its routes and a listener owned by
 * the HTTP server. It then listens, binds the HTTP server to the listener and begins the first
 * catalogue load. stop() tears these down in the reverse order, because the routes hold a
 * reference to the holder.
 */
#include "pocket_server.h"

#include "pocket_catalogue_holder.h"
#include "pocket_http.h"
#include "pocket_listener.h"

#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace quillery {
namespace {

// Tokens travel in a cookie and an address: letters, digits and "-._~",
// and long enough not to be guessed.
bool usableToken(const QString& token)
{
    // Letters, digits and "._~-", 16 to 256 characters; these need no escaping in a query or a
    // cookie.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9._~-]{16,256}$"));
    return form.match(token).hasMatch();
}

QString firstHomeNetworkAddress()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

}  // namespace

class PocketServer::Front {
public:
    QString collectionPath;
    CoverFolders covers;
    PocketServerOptions options;
    std::unique_ptr<PocketCatalogueHolder> catalogues;
    std::unique_ptr<PocketHttp> http;
    quint16 port = 0;
};

PocketServer::PocketServer(const QString& dataFolderPath, const ProgramPaths& paths, QObject* parent)
    : QObject(parent), m_front(std::make_unique<Front>())
{
    // Ending the folder with "/" before the data-folder paths are derived from it.
    const QString folder = withTrailingSlash(dataFolderPath);
    m_front->collectionPath = DataFolderPaths::forFolder(folder).collection;
    m_front->covers = CoverFolders::of(paths, folder);
}

PocketServer::~PocketServer()
{
    stop();
}

bool PocketServer::start(const PocketServerOptions& options, QString* error)
{
    // Tears down any running server first, so start() also restarts with new options.
    stop();
    if (!usableToken(options.token)) {
        if (error)
            *error = QStringLiteral("合言葉(トークン)は英数字と「-._~」で16文字以上にしてください。");
        return false;
    }
    Front& f = *m_front;
    f.options = options;
    f.catalogues = std::make_unique<PocketCatalogueHolder>(f.collectionPath);
    connect(f.catalogues.get(), &PocketCatalogueHolder::loaded, this, &PocketServer::catalogueLoaded);
    // The routes keep a reference to the holder, which must therefore outlive the HTTP server.
    f.http = std::make_unique<PocketHttp>(options.token, PocketRoutes{*f.catalogues, f.covers});
    // Owned by the HTTP server, so it is deleted with it in stop().
    auto* listener = new PocketListener(f.http.get());
    if (!listener->listen(options.bind, options.port)) {
        if (error)
            *error = QStringLiteral("ポケット目録を %1 のポート %2 で開始できませんでした。\n%3")
                         .arg(options.bind.toString())
                         .arg(options.port)
                         .arg(listener->errorString());
        // Leaves nothing half built: the holder and HTTP server made above are released again.
        stop();
        return false;
    }
    f.http->bind(listener);
    f.port = listener->serverPort();
    // The first load starts only after listening succeeded; until it finishes, requests get 503.
    f.catalogues->reload();
    return true;
}

void PocketServer::stop()
{
    // The HTTP server goes first, while the holder it refers to still exists.
    m_front->http.reset();
    m_front->catalogues.reset();
    m_front->port = 0;
}

bool PocketServer::isRunning() const
{
    return m_front->http != nullptr;
}

quint16 PocketServer::port() const
{
    return m_front->port;
}

bool PocketServer::hasCatalogue() const
{
    // Calling current() can also start a reload when the file changed.
    return m_front->catalogues && m_front->catalogues->current() != nullptr;
}

QUrl PocketServer::pageAddress() const
{
    if (!isRunning())
        return {};
    const QHostAddress& bind = m_front->options.bind;
    // A wildcard bind has no address to show, so a local network address is used instead.
    const bool everywhere = bind == QHostAddress::Any || bind == QHostAddress::AnyIPv4 || bind == QHostAddress::AnyIPv6;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(everywhere ? firstHomeNetworkAddress() : bind.toString());
    url.setPort(m_front->port);
    url.setPath(QStringLiteral("/"));
    // The token goes in the query so the first visit is answered with the cookie and a redirect.
    url.setQuery(QStringLiteral("token=") + m_front->options.token);
    return url;
}

}  // namespace quillery
