#pragma once
// The pocket catalogue's token: made on first use and kept in the keyring
// under "pocket/token", for the desktop program and `quillery-cli serve`
// alike. When the keyring cannot be used the catalogue is still served, with
// a token made for this run only, and the user is told so.

#include <QString>

namespace quillery {

class SecretStore;

// 32 random bytes from the system generator, base64url without padding.
QString makePocketToken();

struct PocketToken {
    QString token;
    // Empty when the token is kept; else why it lasts for this run only.
    QString notKept;
};

// The kept token, or a new one (kept when the keyring takes it).
PocketToken keptOrNewPocketToken(SecretStore& secrets);
// A new token in place of the kept one, which stops opening the page.
PocketToken replacedPocketToken(SecretStore& secrets);

}  // namespace quillery
