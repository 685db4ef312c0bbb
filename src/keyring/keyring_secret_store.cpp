#include "keyring_secret_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace quillery {
namespace {

const QString kService = QStringLiteral("Quillery");

// The keyring answers asynchronously over D-Bus; the settings are read once
// per load, so waiting here for the short answer keeps the callers simple.
bool runJob(QKeychain::Job& job, QString* error)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = QStringLiteral("キーリングを使えません: ") + job.errorString();
    return false;
}

}  // namespace

std::optional<QString> KeyringSecretStore::read(const QString& key, QString* error)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    if (!runJob(job, error))
        return std::nullopt;
    return job.textData();
}

bool KeyringSecretStore::write(const QString& key, const QString& secret, QString* error)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job, error);
}

}  // namespace quillery
