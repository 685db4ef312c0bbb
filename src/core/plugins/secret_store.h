#pragma once
// Secrets (the proxy password, the pocket catalogue's token) are kept in the
// desktop keyring, never in a settings file. The core asks through this
// interface; the programs hand in the keyring, tests a map in memory.

#include <QHash>
#include <QString>
#include <optional>

namespace quillery {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The stored secret; nothing when there is none or the keyring cannot be
    // reached (then *error says why).
    virtual std::optional<QString> read(const QString& key, QString* error = nullptr) = 0;
    // False with *error set when the keyring refused it.
    virtual bool write(const QString& key, const QString& secret, QString* error = nullptr) = 0;
};

class MemorySecretStore : public SecretStore {
public:
    std::optional<QString> read(const QString& key, QString* error = nullptr) override
    {
        if (unreachable) {
            if (error)
                *error = QStringLiteral("キーリングに接続できません。");
            return std::nullopt;
        }
        const auto it = secrets.constFind(key);
        return it == secrets.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QString& key, const QString& secret, QString* error = nullptr) override
    {
        if (unreachable) {
            if (error)
                *error = QStringLiteral("キーリングに接続できません。");
            return false;
        }
        secrets.insert(key, secret);
        return true;
    }

    QHash<QString, QString> secrets;
    bool unreachable = false;
};

// The keyring entry of the proxy password.
inline QString proxyPasswordKey()
{
    return QStringLiteral("proxy-password");
}

// The keyring entry of the pocket catalogue's token.
inline QString pocketTokenKey()
{
    return QStringLiteral("pocket/token");
}

}  // namespace quillery
