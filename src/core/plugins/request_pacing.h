#pragma once
// Politeness toward the services the program downloads from. A bulk run may
// ask one service for hundreds of codes; services answer a client that
// hammers them with "too many requests" or block it. So every download waits
// for its host's turn (one request at a time per host) and keeps a pause
// after the host's previous request ended. The window's thread never waits:
// a plug-in run from the menu goes straight through, and the lookup threads
// keep their distance from its requests.

#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace quillery {

// The pause when the settings name none: short enough for a bulk run,
// long enough that no service sees a burst.
inline constexpr int kDefaultRequestPauseMs = 500;
inline constexpr int kMostRequestPauseMs = 60000;

// The pause between two requests to one host, for the whole process (the
// program's settings set it at every load). Clamped to 0..kMostRequestPauseMs.
void setRequestPause(std::chrono::milliseconds pause);
std::chrono::milliseconds requestPause();

// "scheme://host:port" of an address: requests with the same key share a turn.
QString requestHostKey(const QUrl& url);

// Holds one host's turn while a request runs.
class HostTurn {
public:
    // Waits for the host's turn and the pause after its previous request.
    // `keepWaiting` is asked several times a second; when it answers false
    // the wait ends and the turn is not taken. On the window's thread the
    // turn is taken at once.
    HostTurn(const QString& hostKey, const std::function<bool()>& keepWaiting);
    // The request has ended: the next one waits the pause from now.
    ~HostTurn();
    HostTurn(const HostTurn&) = delete;
    HostTurn& operator=(const HostTurn&) = delete;

    bool taken() const { return taken_; }

private:
    QString key_;
    bool taken_ = false;
};

}  // namespace quillery
