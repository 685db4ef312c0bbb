#include "pocket_server.h"

#include "pocket_access.h"
#include "pocket_catalogue_holder.h"
#include "pocket_listener.h"
#include "pocket_replies.h"
#include "pocket_routes.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>

namespace quillery {
namespace {

// Tokens travel in a cookie and an address: letters, digits and "-._~",
// and long enough not to be guessed.
bool usableToken(const QString& token)
{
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

QString makePocketToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The HTTP side: every request passes the access check, then the routes.
class PocketHttp : public QAbstractHttpServer {
public:
    PocketHttp(const QString& token, PocketRoutes routes) : m_access(token), m_routes(std::move(routes)) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        answer(request).write(makeResponder(request, socket));
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    QHttpServerResponse answer(const QHttpServerRequest& request)
    {
        const QString path = request.url().path(QUrl::FullyEncoded);
        const AccessDecision access = m_access.check(request);
        switch (access.kind) {
        case AccessDecision::Allow: return m_routes.answer(request);
        case AccessDecision::Redirect: {
            QHttpServerResponse response(Status::SeeOther);
            addSafetyHeaders(response);
            response.setHeader("Location", access.location);
            response.setHeader("Set-Cookie", access.cookie);
            return response;
        }
        case AccessDecision::TooMany: {
            QHttpServerResponse response = errorFor(
                path, Status::TooManyRequests,
                QStringLiteral("合言葉(トークン)の誤りが続いたため、しばらく受け付けません。少し待ってからもう一度お試しください。"));
            response.setHeader("Retry-After", QByteArray::number(access.retryAfterSeconds));
            return response;
        }
        case AccessDecision::Unauthorized: break;
        }
        return errorFor(path, Status::Unauthorized, unauthorizedMessage());
    }

    PocketAccess m_access;
    PocketRoutes m_routes;
};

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
    f.http = std::make_unique<PocketHttp>(options.token, PocketRoutes{*f.catalogues, f.covers});
    auto* listener = new PocketListener(f.http.get());
    if (!listener->listen(options.bind, options.port)) {
        if (error)
            *error = QStringLiteral("ポケット目録を %1 のポート %2 で開始できませんでした。\n%3")
                         .arg(options.bind.toString())
                         .arg(options.port)
                         .arg(listener->errorString());
        stop();
        return false;
    }
    f.http->bind(listener);
    f.port = listener->serverPort();
    f.catalogues->reload();
    return true;
}

void PocketServer::stop()
{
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
    return m_front->catalogues && m_front->catalogues->current() != nullptr;
}

QUrl PocketServer::pageAddress() const
{
    if (!isRunning())
        return {};
    const QHostAddress& bind = m_front->options.bind;
    const bool everywhere = bind == QHostAddress::Any || bind == QHostAddress::AnyIPv4 || bind == QHostAddress::AnyIPv6;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(everywhere ? firstHomeNetworkAddress() : bind.toString());
    url.setPort(m_front->port);
    url.setPath(QStringLiteral("/"));
    url.setQuery(QStringLiteral("token=") + m_front->options.token);
    return url;
}

}  // namespace quillery
