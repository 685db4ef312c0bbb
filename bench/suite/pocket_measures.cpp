// The pocket catalogue's answers as a phone waits for them: an owned check
// and a search, asked over HTTP of a pocket server on this machine serving
// the generated collection. The server runs on a thread of its own, as in
// the programs; the figure is one request's round trip on a kept
// connection, so it holds the server's whole time (access check, query,
// JSON, cover look-ups) and the loopback, nothing of a browser.

#include "measures.h"

#include "pocket_server.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <atomic>

namespace quillery::bench {
namespace {

const QString kToken = QStringLiteral("bench-pocket-token-0123456789");

class ServedCollection {
public:
    ~ServedCollection()
    {
        if (m_server)
            QMetaObject::invokeMethod(m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }

    bool start(const DataSet& data, benchmark::State& state)
    {
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        m_thread.start();
        QString error;
        QMetaObject::invokeMethod(
            m_context,
            [&] {
                m_server = new PocketServer(QFileInfo(data.baseData).absolutePath(),
                                            ProgramPaths::forProgramFolder(m_program.path()));
                QObject::connect(m_server, &PocketServer::catalogueLoaded, [this](const QString& e) {
                    m_loadError = e;
                    m_loaded = true;
                });
                m_server->start({QHostAddress::LocalHost, 0, kToken}, &error);
                m_port = m_server->port();
            },
            Qt::BlockingQueuedConnection);
        while (m_port != 0 && !m_loaded)
            QThread::msleep(10);
        if (m_port == 0 || !m_loadError.isEmpty()) {
            state.SkipWithError(qPrintable(error + m_loadError));
            return false;
        }
        return true;
    }

    // The body of one answer, or an empty object when there was none.
    QJsonObject get(const QByteArray& target)
    {
        if (m_client.state() != QAbstractSocket::ConnectedState) {
            m_client.connectToHost(QHostAddress::LocalHost, m_port);
            if (!m_client.waitForConnected(10000))
                return {};
        }
        m_client.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + kToken.toLatin1()
                       + "\r\n\r\n");
        QByteArray data;
        qsizetype headEnd = -1;
        qint64 length = -1;
        while (headEnd < 0 || data.size() < headEnd + 4 + length) {
            if (!m_client.waitForReadyRead(30000))
                return {};
            data += m_client.readAll();
            if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = data.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            }
        }
        return QJsonDocument::fromJson(data.mid(headEnd + 4, length)).object();
    }

private:
    QTemporaryDir m_program;
    QThread m_thread;
    QObject* m_context = nullptr;
    PocketServer* m_server = nullptr;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_loaded{false};
    QString m_loadError;
    QTcpSocket m_client;
};

QByteArray encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

// Codes of volumes spread over the collection, asked for in turn, half of
// them as the other form (ISBN-10 or with hyphens) of what is stored.
void ownedCheck(benchmark::State& state, const DataSet& data)
{
    ServedCollection served;
    if (!served.start(data, state))
        return;
    QList<QByteArray> codes;
    for (int i = 0; i < 100; ++i) {
        const QString code = served.get("/api/volume/" + QByteArray::number(qint64(data.volumes) * i / 100))["code"].toString();
        if (!code.isEmpty())
            codes.append(encoded(i % 2 ? QString(code).remove(u'-') : code));
    }
    if (codes.isEmpty()) {
        state.SkipWithError("no codes in the collection");
        return;
    }
    qsizetype next = 0, owned = 0;
    for (auto _ : state) {
        owned += served.get("/api/owned?code=" + codes[next++ % codes.size()])["owned"].toBool() ? 1 : 0;
    }
    state.counters["owned"] = double(owned) / double(state.iterations());
}

// Two words: the start of a title half-way through the collection and the
// start of its author, as a phone user types them.
void search(benchmark::State& state, const DataSet& data)
{
    ServedCollection served;
    if (!served.start(data, state))
        return;
    const QJsonObject volume = served.get("/api/volume/" + QByteArray::number(data.volumes / 2));
    const QString words = volume["title"].toString().left(2) + u' ' + volume["author"].toString().left(1);
    qint64 total = 0;
    for (auto _ : state) {
        total = served.get("/api/search?q=" + encoded(words))["total"].toInteger();
        benchmark::DoNotOptimize(total);
    }
    state.counters["found"] = double(total);
}

}  // namespace

void registerPocketMeasures(const DataSet& data)
{
    add(Measure::PocketOwned, data, ownedCheck);
    add(Measure::PocketSearch, data, search);
}

}  // namespace quillery::bench
