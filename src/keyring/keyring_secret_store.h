#pragma once
// Secrets in the desktop keyring (the Secret Service or KWallet), for the
// program and the command-line tool. Never falls back to a readable file.

#include "plugins/secret_store.h"

namespace quillery {

class KeyringSecretStore : public SecretStore {
public:
    std::optional<QString> read(const QString& key, QString* error = nullptr) override;
    bool write(const QString& key, const QString& secret, QString* error = nullptr) override;
};

}  // namespace quillery
