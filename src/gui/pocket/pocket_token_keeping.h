#pragma once
// The pocket catalogue's token, kept in the keyring under "pocket/token".
// When the keyring cannot be used the desktop still serves, with a token
// made for this run only, and says so.

#include <QString>

namespace quillery {
class SecretStore;
}

namespace quillery::gui {

struct PocketToken {
    QString token;
    // Empty when the token is kept; else why it lasts for this run only.
    QString notKept;
};

// The kept token, or a new one (kept when the keyring takes it).
PocketToken keptOrNewPocketToken(SecretStore& secrets);
// A new token in place of the kept one, which stops opening the page.
PocketToken replacedPocketToken(SecretStore& secrets);

}  // namespace quillery::gui
