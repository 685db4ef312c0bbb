#pragma once
// Keeps the catalogue the server answers from and follows the collection
// file: at a request, at most once a second, the file's identity is
// compared with the one loaded, and a changed file is read again on a
// thread of its own. Requests are answered from the previous catalogue
// until the new one is ready, so a large reload never stops the serving.

#include "pocket/pocket_catalogue.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

class QThread;

namespace quillery {

class PocketCatalogueHolder : public QObject {
    Q_OBJECT
public:
    explicit PocketCatalogueHolder(const QString& collectionPath, QObject* parent = nullptr);
    ~PocketCatalogueHolder() override;

    // Starts reading the file (again); a read already running is followed
    // by one more.
    void reload();
    // The catalogue to answer from; null until the first load succeeded.
    // Starts a reload when the file changed since the current one was read.
    std::shared_ptr<const PocketCatalogue> current();

Q_SIGNALS:
    void loaded(const QString& error);

private:
    void finishLoad(std::shared_ptr<const PocketCatalogue> catalogue, const QString& error);
    bool fileChanged() const;

    QString m_path;
    std::shared_ptr<const PocketCatalogue> m_current;
    QThread* m_loader = nullptr;
    bool m_loadAgain = false;
    FileIdentity m_triedIdentity;  // the file as it was when the last load began
    QElapsedTimer m_sinceCheck;
};

}  // namespace quillery
