/*
 * Holds the catalogue the server answers from and reloads it on a worker thread when the
 * collection file changes. current() checks the file at most once per kCheckIntervalMs and calls
 * reload(), which starts a QThread that fills a shared LoadResult. When the thread finishes,
 * finishLoad() runs back on the holder's thread: it swaps in the new catalogue, emits loaded and,
 * if another reload was asked for meanwhile, starts it. m_loader being non-null marks a running
 * load, and while it runs current() neither checks the file nor starts another load.
 */
#include "pocket_catalogue_holder.h"

#include <QThread>

namespace quillery {
namespace {

constexpr qint64 kCheckIntervalMs = 1000;

struct LoadResult {
    std::shared_ptr<const PocketCatalogue> catalogue;
    QString error;
};

}  // namespace

PocketCatalogueHolder::PocketCatalogueHolder(const QString& collectionPath, QObject* parent)
    : QObject(parent), m_path(collectionPath)
{
    m_sinceCheck.start();
}

PocketCatalogueHolder::~PocketCatalogueHolder()
{
    // The handler is disconnected first so finishLoad never runs on a half-destroyed holder, and
    // wait() lets the thread end before it is deleted.
    if (m_loader) {
        m_loader->disconnect(this);
        m_loader->wait();
        delete m_loader;
    }
}

void PocketCatalogueHolder::reload()
{
    // Requests made during a load collapse into one flag, so three calls during a load give
    // exactly one further load.
    if (m_loader) {
        m_loadAgain = true;
        return;
    }
    // Taken before reading begins: a write that lands during the load gives a different identity
    // later, and current() then loads again.
    m_triedIdentity = FileIdentity::of(m_path);
    auto result = std::make_shared<LoadResult>();
    m_loader = QThread::create([path = m_path, result] { result->catalogue = PocketCatalogue::load(path, &result->error); });
    connect(m_loader, &QThread::finished, this, [this, result] {
        m_loader->deleteLater();
        m_loader = nullptr;
        finishLoad(std::move(result->catalogue), result->error);
    });
    m_loader->start(QThread::LowPriority);
}

void PocketCatalogueHolder::finishLoad(std::shared_ptr<const PocketCatalogue> catalogue, const QString& error)
{
    // A failed load keeps the previous catalogue; only the error is reported.
    if (catalogue)
        m_current = std::move(catalogue);
    Q_EMIT loaded(error);
    if (m_loadAgain) {
        m_loadAgain = false;
        reload();
    }
}

bool PocketCatalogueHolder::fileChanged() const
{
    // Compared with the identity of the last attempt, not the last success, so a broken file is
    // read once and not again until it changes.
    return !(FileIdentity::of(m_path) == m_triedIdentity);
}

std::shared_ptr<const PocketCatalogue> PocketCatalogueHolder::current()
{
    // No check while a load runs, since reload() would only set the flag.
    if (!m_loader && m_sinceCheck.elapsed() >= kCheckIntervalMs) {
        m_sinceCheck.restart();
        if (fileChanged())
            reload();
    }
    return m_current;
}

}  // namespace quillery
