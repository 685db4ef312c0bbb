#include "plugins/http_download.h"

#include "app/program_version.h"
#include "app/stop_flag.h"
#include "io/atomic_file.h"
#include "io/file_error.h"
#include "plugins/request_pacing.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace quillery {
namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

// How often a running request looks at the stop flag and the clock.
constexpr auto kWatchSlice = std::chrono::milliseconds(50);

struct Transfer {
    const HttpSink* sink = nullptr;
    const StopFlag* stop = nullptr;
    bool sinkRefused = false;
    bool stopped = false;
    bool gaveUp = false;
    bool timedOut = false;
    Clock::time_point giveUpAt = Clock::time_point::max();
    // The start of the request, then every piece of the answer.
    Clock::time_point lastHeard = Clock::now();
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    t->lastHeard = Clock::now();
    const size_t bytes = size * count;
    if (!(*t->sink)(QByteArrayView(data, qsizetype(bytes)))) {
        t->sinkRefused = true;
        return 0;  // ends the transfer
    }
    return bytes;
}

size_t receiveHeader(char*, size_t size, size_t count, void* user)
{
    static_cast<Transfer*>(user)->lastHeard = Clock::now();
    return size * count;
}

// True when the request must end now: stop was pressed, or the caller's
// patience ran out.
bool shouldEnd(Transfer& t)
{
    if (t.stop->isSet()) {
        t.stopped = true;
        return true;
    }
    if (Clock::now() >= t.giveUpAt) {
        t.gaveUp = true;
        return true;
    }
    return false;
}

std::atomic<int>& timeoutMs()
{
    static std::atomic<int> ms{kHttpTimeoutMs};
    return ms;
}

// Runs the request while watching it: the stop flag, the caller's patience
// and the server's silence are looked at several times a second, whatever
// the server does.
CURLcode performWatched(CURL* curl, Transfer& t)
{
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    const auto silence = httpTimeout();
    t.lastHeard = Clock::now();
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int left = 0;
            for (CURLMsg* m = curl_multi_info_read(multi, &left); m; m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE)
                    code = m->data.result;
            break;
        }
        if (shouldEnd(t)) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (Clock::now() - t.lastHeard >= silence) {
            t.timedOut = true;
            code = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, int(kWatchSlice.count()), nullptr);
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return code;
}

// Verification stays on; only the set of trusted authorities may change.
// CURL_CA_BUNDLE (or OpenSSL's SSL_CERT_FILE) names a file of certificates
// that replaces the system's, as for other programs on the system: a
// company's inspecting proxy or a private server can then be trusted.
void applyCaBundle(CURL* curl)
{
    for (const char* variable : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        const QByteArray file = qgetenv(variable);
        if (!file.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_CAINFO, file.constData());  // libcurl copies option strings
            return;
        }
    }
}

// "Local": local and dot-less host names are reached without the proxy.
bool bypassesProxy(const ProxySet& proxy, const QUrl& url)
{
    if (!proxy.Local)
        return false;
    const QString host = url.host();
    return !host.contains(u'.') || host == u"127.0.0.1" || host == u"::1";
}

void applyProxy(CURL* curl, const ProxySet& proxy, const QUrl& url, QByteArray& keep)
{
    if (!proxy.Proxy)
        return;  // the environment's proxy settings (http_proxy, no_proxy, ...)
    if (proxy.Address.isEmpty() || bypassesProxy(proxy, url)) {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");  // direct, whatever the environment says
        return;
    }
    keep = (proxy.Port.isEmpty() ? proxy.Address : proxy.Address + u':' + proxy.Port).toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXY, keep.constData());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    if (!proxy.User.isEmpty()) {
        // Credentials for the proxy only; never sent on to the server.
        curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
        const QByteArray user = proxy.User.toUtf8();
        const QByteArray pass = proxy.Pass.toUtf8();
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, user.constData());  // libcurl copies option strings
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, pass.constData());
    }
}

// Why a request without an answer had none, in the client's terms.
QString connectionDetail(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("ホスト名を解決できませんでした。");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("接続を拒否されました。");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("https の証明書を確認できませんでした。");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("http または https のアドレスではありません。");
    default:
        return QStringLiteral("通信に失敗しました (%1)。").arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
}

bool lostOnTheWay(CURLcode code)
{
    return code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR
           || code == CURLE_GOT_NOTHING;
}

// The cause of a request that neither completed nor was ended by its caller.
NetworkFailure classifyFailure(CURLcode code, long status, const Transfer& t)
{
    if (t.stopped)
        return {FailureCause::Stopped, 0, {}};
    if (t.timedOut || code == CURLE_OPERATION_TIMEDOUT)
        return {FailureCause::TimedOut, 0, {}};
    if (status >= 400)
        return {FailureCause::Refused, status, {}};
    // An answer had begun, or the connection went: what arrived is not the answer.
    if (status > 0 || lostOnTheWay(code))
        return {FailureCause::CutShort, 0, {}};
    return {FailureCause::NoConnection, 0, connectionDetail(code)};
}

// Everything of a request but the proxy and the trusted authorities.
void setUpRequest(CURL* curl, const QByteArray& encodedUrl, Transfer& transfer)
{
    curl_easy_setopt(curl, CURLOPT_URL, encodedUrl.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, httpUserAgent().constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // lookup threads: no SIGALRM
    // The silence of the server is watched by performWatched; this only
    // keeps the connection attempt itself within the same bound.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(httpTimeout().count()));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // 4xx and 5xx (429 too) are failures, not bodies
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
}

}  // namespace

void setHttpTimeout(std::chrono::milliseconds timeout)
{
    timeoutMs().store(int(std::clamp<qint64>(timeout.count(), kLeastHttpTimeoutMs, kMostHttpTimeoutMs)));
}

std::chrono::milliseconds httpTimeout()
{
    return std::chrono::milliseconds(timeoutMs().load());
}

QByteArray httpUserAgent()
{
    return QByteArrayLiteral("Quillery/") + kProgramVersion.toLatin1() + QByteArrayLiteral(" (book collection catalogue)");
}

HttpResult httpGet(const ProxySet& proxy, const QString& address, const HttpSink& sink, int giveUpAfterMs,
                   StopFlag& stop)
{
    initialiseCurlOnce();
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.failure = NetworkFailure{FailureCause::NoConnection, 0, QStringLiteral("通信の準備ができませんでした。")};
        stop.set();
        return result;
    }
    const QUrl url = QUrl::fromUserInput(address);
    const QByteArray encoded = url.toEncoded();
    QByteArray proxyAddress;
    Transfer transfer{&sink, &stop};
    if (giveUpAfterMs > 0)
        transfer.giveUpAt = Clock::now() + std::chrono::milliseconds(giveUpAfterMs);

    setUpRequest(curl, encoded, transfer);
    applyProxy(curl, proxy, url, proxyAddress);
    applyCaBundle(curl);

    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    {
        // A stop or the caller's patience ends the wait for the host's turn
        // as it ends a transfer; a stop already set sends nothing at all.
        const HostTurn turn(requestHostKey(url), [&] { return !shouldEnd(transfer); });
        if (turn.taken() && !shouldEnd(transfer))
            code = performWatched(curl, transfer);
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK) {
        result.outcome = HttpOutcome::Complete;
    } else if (transfer.sinkRefused || transfer.gaveUp) {
        result.outcome = HttpOutcome::Ended;  // the caller had enough; keep what arrived
    } else {
        result.outcome = HttpOutcome::Failed;
        result.failure = classifyFailure(code, result.status, transfer);
        if (!transfer.stopped)
            stop.set();
    }
    return result;
}

bool DownloadToFile(const ProxySet& proxy, const QString& targetPath, const QString& address, HttpResult* result)
{
    QFile::remove(targetPath);
    QByteArray body;
    HttpResult r = httpGet(proxy, address, [&](QByteArrayView chunk) {
        body.append(chunk);
        return true;
    });
    bool made = r.outcome != HttpOutcome::InternetFailed;
    if (made) {
        if (r.outcome != HttpOutcome::Complete)
            body.clear();
        if (const WriteResult written = writeFileAtomically(targetPath, body); !written) {
            r.outcome = HttpOutcome::Failed;
            r.failure = NetworkFailure{
                FailureCause::NotSaved, 0,
                fileFailureMessage(QStringLiteral("受信したデータを保存できませんでした。"), targetPath, written.error)};
            processStopFlag().set();
            made = false;
        }
    }
    if (result)
        *result = r;
    return made;
}

QString PercentEncode(QStringView text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray bytes = text.toUtf8();
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = uchar(c);
        out += u'%';
        out += QLatin1Char(kHex[b >> 4]);
        out += QLatin1Char(kHex[b & 0xF]);
    }
    return out;
}

}  // namespace quillery
