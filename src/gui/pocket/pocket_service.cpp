/*
 * Runs the pocket server on its own thread and keeps its settings, token and status in step. start
 * first stops any earlier server, fetches the token once, makes a new PocketServer on thread_ and
 * starts it there while this thread waits; stop deletes it on that thread the same way. Each
 * command updates settings_, writes the ini file and restarts a running server. showStatus stores
 * the line and emits changed.
 */
#include "pocket/pocket_service.h"

#include "pocket/pocket_token.h"
#include "pocket/pocket_window.h"
#include "pocket_server.h"
#include "settings/ini_file.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quillery::gui {
namespace {

// Runs `work` on the server's thread and waits for it.
template <typename Work>
void onServerThread(QObject* server, Work&& work)
{
    // BlockingQueuedConnection makes the caller wait until the work has run on the server's
    // thread, so captured locals stay valid. Calling this from that same thread would deadlock.
    QMetaObject::invokeMethod(server, std::forward<Work>(work), Qt::BlockingQueuedConnection);
}

}  // namespace

PocketService::PocketService(const ProgramPaths& paths, SecretsProvider secrets, QObject* parent)
    : QObject(parent), paths_(paths), secrets_(std::move(secrets)),
      settings_(readPocketSettings(IniFile(paths.programSettings)))
{
    thread_.setObjectName(QStringLiteral("PocketServer"));
    showStatus(QStringLiteral("停止しています。"), false);
}

PocketService::~PocketService()
{
    // The server is deleted before the thread is quit, because stop's blocking call needs the
    // thread's event loop still running.
    delete window_;
    stop();
    thread_.quit();
    thread_.wait();
}

void PocketService::followDataFolder(const QString& folder)
{
    if (folder == folder_)
        return;
    folder_ = folder;
    restartIfRunning();
}

void PocketService::startAfterShown(QWidget* window)
{
    if (!settings_.enabled)
        return;
    shownWindow_ = window;
    // Watched until its first Show event. shownWindow_ is a QPointer, so a window destroyed first
    // simply never matches.
    window->installEventFilter(this);
}

bool PocketService::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == shownWindow_ && event->type() == QEvent::Show) {
        shownWindow_->removeEventFilter(this);
        shownWindow_ = nullptr;
        // After the window's first paint: the keyring and the server's first
        // read of the collection come after it.
        QTimer::singleShot(0, this, [this] {
            if (settings_.enabled && !running_)
                start();
        });
    }
    return QObject::eventFilter(watched, event);
}

PocketWindow* PocketService::openWindow(QWidget* parent)
{
    if (!window_) {
        window_ = new PocketWindow(*this, parent);
        window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_;
}

PocketWindow* PocketService::window() const
{
    return window_;
}

void PocketService::ensureToken()
{
    if (!token_.isEmpty())
        return;
    const PocketToken kept = keptOrNewPocketToken(secrets_());
    token_ = kept.token;
    tokenNote_ = kept.notKept;
}

bool PocketService::start()
{
    stop();
    ensureToken();
    PocketServerOptions options;
    options.bind = settings_.homeNetwork ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost);
    options.port = quint16(settings_.port);
    options.token = token_;
    // The thread starts once and is reused across restarts; only the server object is made anew.
    if (!thread_.isRunning())
        thread_.start();
    server_ = new PocketServer(folder_, paths_);
    server_->moveToThread(&thread_);
    // A collection file the server cannot read is named on the status line;
    // the server keeps answering from what it read before.
    connect(server_, &PocketServer::catalogueLoaded, this, [this](const QString& error) {
        if (!error.isEmpty())
            showStatus(error, true);
        else if (running_ && failed_)
            showRunning();
    });
    bool started = false;
    QString error;
    onServerThread(server_, [&] {
        started = server_->start(options, &error);
        if (started)
            address_ = server_->pageAddress();
    });
    // A failed start removes the half-made server. The server's own error text, or else a general
    // message, becomes the failing status.
    if (!started) {
        stop();
        showStatus(error.isEmpty() ? QStringLiteral("ポケット目録を開始できませんでした。") : error, true);
        return false;
    }
    running_ = true;
    showRunning();
    return true;
}

void PocketService::showRunning()
{
    showStatus(settings_.homeNetwork ? QStringLiteral("公開中です（家庭内ネットワーク）。")
                                     : QStringLiteral("公開中です（このパソコンだけ）。"),
               false);
}

void PocketService::stop()
{
    if (server_) {
        PocketServer* server = server_;
        server_ = nullptr;
        // The server and what it made belong to its thread: they end there.
        onServerThread(server, [server] {
            server->stop();
            delete server;
        });
    }
    const bool wasRunning = running_;
    running_ = false;
    address_.clear();
    // Only the end of a running server shows the stopped line, so stopping when nothing ran leaves
    // the current status, such as an earlier failure, as it is.
    if (wasRunning)
        showStatus(QStringLiteral("停止しています。"), false);
}

void PocketService::restartIfRunning()
{
    if (!running_)
        return;
    // A failed restart leaves running_ false, so the save then writes enabled as off.
    if (!start())
        saveSettings();
}

void PocketService::setEnabled(bool enabled)
{
    // Nothing to do when both the server and the saved choice already match.
    if (enabled == running_ && enabled == settings_.enabled)
        return;
    if (enabled) {
        // A server that cannot start leaves the choice off, with the reason shown.
        settings_.enabled = start();
    } else {
        settings_.enabled = false;
        stop();
    }
    saveSettings();
}

void PocketService::setPort(int port)
{
    // Ports outside 1 to 65535, such as 0 or 70000, and an unchanged port are ignored.
    if (port < 1 || port > 65535 || port == settings_.port)
        return;
    settings_.port = port;
    saveSettings();
    restartIfRunning();
}

void PocketService::setHomeNetwork(bool homeNetwork)
{
    if (homeNetwork == settings_.homeNetwork)
        return;
    settings_.homeNetwork = homeNetwork;
    saveSettings();
    restartIfRunning();
}

void PocketService::makeNewToken()
{
    const PocketToken made = replacedPocketToken(secrets_());
    token_ = made.token;
    tokenNote_ = made.notKept;
    // A running server restarts so the new token takes effect.
    if (running_) {
        if (start())
            showStatus(QStringLiteral("新しい合言葉を作りました。前のアドレスはもう使えません。"), false);
        else
            saveSettings();
    } else {
        showStatus(QStringLiteral("新しい合言葉を作りました。公開すると新しいアドレスになります。"), false);
    }
}

void PocketService::saveSettings()
{
    // Enabled is saved only while a server actually runs, so a failed start is never remembered as
    // on.
    if (!running_)
        settings_.enabled = false;
    IniFile ini(paths_.programSettings);
    writePocketSettings(ini, settings_);
    if (const WriteResult written = ini.save(); !written)
        showStatus(QStringLiteral("設定を保存できませんでした。\n%1\n%2").arg(paths_.programSettings, written.error), true);
}

void PocketService::showStatus(const QString& text, bool failure)
{
    status_ = text;
    failed_ = failure;
    Q_EMIT changed();
}

}  // namespace quillery::gui
