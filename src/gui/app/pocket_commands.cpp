// The pocket catalogue's place in the main window: its menu command, the
// keyring it keeps its token in, and the data folder it serves.

#include "app/main_window.h"
#include "keyring_secret_store.h"
#include "pocket/pocket_service.h"

#include <QAction>

namespace quillery::gui {

void MainWindow::startPocketService()
{
    pocket_ = std::make_unique<PocketService>(paths_, [this]() -> SecretStore& {
        if (!secrets_)
            secrets_ = std::make_unique<KeyringSecretStore>();
        return *secrets_;
    });
    pocket_->followDataFolder(dataFolder_.folder);
    connect(actions_.mnuMainPocket, &QAction::triggered, this, [this] { pocket_->openWindow(this); });
    pocket_->startAfterShown(this);
}

}  // namespace quillery::gui
