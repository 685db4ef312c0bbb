#pragma once
// The pocket catalogue in the desktop program: the server a phone opens,
// with its choices (on/off, port, network) kept in the program settings and
// its token in the keyring. The main window owns one and tells it which data
// folder is open; the window of ツール → ポケット目録 works it.
//
// The server runs on a thread of its own, so it keeps answering while the
// desktop is busy (a load, a sort, a modal dialog).

#include "settings/pocket_settings.h"
#include "settings/program_paths.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QUrl>

#include <functional>

class QWidget;

namespace quillery {
class PocketServer;
class SecretStore;
}  // namespace quillery

namespace quillery::gui {

class PocketWindow;

class PocketService : public QObject {
    Q_OBJECT
public:
    using SecretsProvider = std::function<SecretStore&()>;

    // `paths`: the program's folders (its settings file, the covers' image
    // cache); `secrets`: the keyring, asked only when the server first starts.
    PocketService(const ProgramPaths& paths, SecretsProvider secrets, QObject* parent = nullptr);
    ~PocketService() override;

    // The data folder the server reads; a running server moves to it.
    void followDataFolder(const QString& folder);
    // Starts the server once `window` has been shown, when the settings say
    // it was on: the window's start does not wait for it.
    void startAfterShown(QWidget* window);
    // Opens (or raises) the window, over `parent`.
    PocketWindow* openWindow(QWidget* parent);
    PocketWindow* window() const;

    const PocketSettings& settings() const { return settings_; }
    bool isRunning() const { return running_; }
    // The address with its token, while running.
    QUrl pageAddress() const { return address_; }
    // What the window's status line says, and whether it is a failure.
    QString status() const { return status_; }
    bool statusIsFailure() const { return failed_; }
    // Empty while the token is kept in the keyring.
    QString tokenNote() const { return tokenNote_; }

    // The window's commands. Each saves the choice and applies it to the
    // server: a running server restarts with it.
    void setEnabled(bool enabled);
    void setPort(int port);
    void setHomeNetwork(bool homeNetwork);
    // A new token: the old address stops opening the page.
    void makeNewToken();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureToken();
    bool start();
    void stop();
    void restartIfRunning();
    void saveSettings();
    void showStatus(const QString& text, bool failure);
    void showRunning();

    ProgramPaths paths_;
    SecretsProvider secrets_;
    PocketSettings settings_;
    QString folder_;
    QString token_;
    QString tokenNote_;
    QThread thread_;
    PocketServer* server_ = nullptr;  // lives on thread_
    bool running_ = false;
    QUrl address_;
    QString status_;
    bool failed_ = false;
    QPointer<QWidget> shownWindow_;
    QPointer<PocketWindow> window_;
};

}  // namespace quillery::gui
