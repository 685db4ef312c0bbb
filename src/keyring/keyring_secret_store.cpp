#include "keyring_secret_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace quillery {
namespace {

const QString kService = QStringLiteral("Quillery");

// The keyring library's own texts are English; the user reads why in
// Japanese, with the library's words kept as the detail.
QString reasonInJapanese(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return QStringLiteral("キーリングへのアクセスが拒否されました");
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return QStringLiteral("キーリングのサービス(Secret Service または KWallet)が動いていません");
    default:
        return QStringLiteral("キーリングが応答しません");
    }
}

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
        *error = QStringLiteral("キーリングを使えません: %1(詳細: %2)").arg(reasonInJapanese(job), job.errorString());
    return false;
}

}  // namespace

std::optional<QString> KeyringSecretStore::read(const QString& key, QString* error)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    QString failure;
    if (!runJob(job, &failure)) {
        // No entry yet is no failure: the caller makes the secret and keeps it.
        if (job.error() != QKeychain::EntryNotFound && error)
            *error = failure;
        return std::nullopt;
    }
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
