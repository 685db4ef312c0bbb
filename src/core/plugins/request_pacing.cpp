/*
 * Paces downloads per host for the whole process: a HostTurn's constructor waits under one shared
 * mutex for its host's turn and pause, and its destructor records the end and wakes the waiters,
 * so the pair must bracket each request. The pause is read atomically at each check.
 */
#include "plugins/request_pacing.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace quillery {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting request asks whether it should go on waiting.
constexpr auto kWaitSlice = std::chrono::milliseconds(50);

struct HostState {
    int running = 0;
    Clock::time_point lastEnd;
};

struct Hosts {
    std::mutex mutex;
    std::condition_variable changed;
    QHash<QString, HostState> states;
};

Hosts& hosts()
{
    static Hosts h;
    return h;
}

std::atomic<int>& pauseMs()
{
    static std::atomic<int> ms{kDefaultRequestPauseMs};
    return ms;
}

// The desktop program's window thread must never sleep: the core cannot
// name widgets, but the application object tells a desktop program apart.
bool onWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->inherits("QGuiApplication") && QThread::currentThread() == app->thread();
}

}  // namespace

void setRequestPause(std::chrono::milliseconds pause)
{
    // A negative pause becomes 0, and one of 90000 ms becomes 60000.
    pauseMs().store(int(std::clamp<qint64>(pause.count(), 0, kMostRequestPauseMs)));
}

std::chrono::milliseconds requestPause()
{
    return std::chrono::milliseconds(pauseMs().load());
}

QString requestHostKey(const QUrl& url)
{
    // With the default port filled in, an https address with no port and one naming 443 give the
    // same key and share a turn.
    const int defaultPort = url.scheme() == u"https" ? 443 : 80;
    return url.scheme() + QStringLiteral("://") + url.host() + u':' + QString::number(url.port(defaultPort));
}

HostTurn::HostTurn(const QString& hostKey, const std::function<bool()>& keepWaiting) : key_(hostKey)
{
    Hosts& h = hosts();
    std::unique_lock lock(h.mutex);
    const bool mayWait = !onWindowThread();
    for (;;) {
        HostState& state = h.states[key_];
        const Clock::time_point now = Clock::now();
        const Clock::time_point free = state.lastEnd + requestPause();
        // On the window's thread the turn is taken even while another request to the host runs.
        if (!mayWait || (state.running == 0 && now >= free)) {
            ++state.running;
            taken_ = true;
            return;
        }
        if (!keepWaiting())
            return;
        // Example: a pause of 500 ms, the last end 100 ms ago and nothing running put free 400 ms
        // away, so the wait ends after the 50 ms slice and keepWaiting is asked again.
        const Clock::time_point until = state.running > 0 ? now + kWaitSlice : std::min(free, now + kWaitSlice);
        h.changed.wait_until(lock, until);
    }
}

HostTurn::~HostTurn()
{
    if (!taken_)
        return;
    Hosts& h = hosts();
    {
        const std::lock_guard lock(h.mutex);
        HostState& state = h.states[key_];
        --state.running;
        state.lastEnd = Clock::now();
    }
    h.changed.notify_all();
}

}  // namespace quillery
