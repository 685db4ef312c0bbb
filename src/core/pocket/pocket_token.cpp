/*
 * Supplies the pocket catalogue's token. A non-empty token already in the SecretStore is reused;
 * otherwise 32 random bytes make a new one, which is written to the store. When reading or writing
 * fails, the token still works but is marked as lasting this run only, with the reason.
 */
#include "pocket/pocket_token.h"

#include "plugins/secret_store.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace quillery {
namespace {

QString forThisRunOnly(const QString& reason)
{
    // The store's own error, when it has one, follows the notice on a line of its own.
    return QStringLiteral("キーリングを使えないため、合言葉はこの起動の間だけ有効です（次の起動でアドレスが変わります）。")
           + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason);
}

PocketToken keptIfPossible(SecretStore& secrets, const QString& token)
{
    QString error;
    if (!secrets.write(pocketTokenKey(), token, &error))
        return {token, forThisRunOnly(error)};
    return {token, {}};
}

}  // namespace

QString makePocketToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // Fills the 32 bytes as 8 values of 32 bits each.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    // Base64url without padding turns 32 bytes into 43 characters.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

PocketToken keptOrNewPocketToken(SecretStore& secrets)
{
    QString error;
    const std::optional<QString> kept = secrets.read(pocketTokenKey(), &error);
    // An empty kept token is treated like no token at all.
    if (kept && !kept->isEmpty())
        return {*kept, {}};
    // A keyring that could not be read is not written over: the token it
    // keeps may come back on the next start.
    if (!error.isEmpty())
        return {makePocketToken(), forThisRunOnly(error)};
    return keptIfPossible(secrets, makePocketToken());
}

PocketToken replacedPocketToken(SecretStore& secrets)
{
    // Makes a new token even when a kept one can still be read.
    return keptIfPossible(secrets, makePocketToken());
}

}  // namespace quillery
