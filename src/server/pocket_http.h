#pragma once
// The HTTP side of the pocket server: every request passes the access check
// (pocket_access.h), then the routes (pocket_routes.h) answer it.

#include "pocket_access.h"
#include "pocket_routes.h"

#include <QAbstractHttpServer>

namespace quillery {

class PocketHttp : public QAbstractHttpServer {
public:
    PocketHttp(const QString& token, PocketRoutes routes) : m_access(token), m_routes(std::move(routes)) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    QHttpServerResponse answer(const QHttpServerRequest& request);

    PocketAccess m_access;
    PocketRoutes m_routes;
};

}  // namespace quillery
