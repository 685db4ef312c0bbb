#include "plugins/http_download.h"

#include "app/program_version.h"
#include "app/stop_flag.h"
#include "io/atomic_file.h"
#include "plugins/request_pacing.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <chrono>
#include <mutex>

namespace quillery {
namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const HttpSink* sink = nullptr;
    const StopFlag* stop = nullptr;
    bool stopWasSet = false;
    bool sinkRefused = false;
    bool stopped = false;
    std::chrono::steady_clock::time_point giveUpAt = std::chrono::steady_clock::time_point::max();
    bool gaveUp = false;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (!(*t->sink)(QByteArrayView(data, qsizetype(bytes)))) {
        t->sinkRefused = true;
        return 0;  // ends the transfer
    }
    return bytes;
}

// True when the request must end now: stop was pressed since it began, or
// the caller's patience ran out.
bool shouldEnd(Transfer& t)
{
    if (!t.stopWasSet && t.stop->isSet()) {
        t.stopped = true;
        return true;
    }
    if (std::chrono::steady_clock::now() >= t.giveUpAt) {
        t.gaveUp = true;
        return true;
    }
    return false;
}

// libcurl calls this several times a second while a transfer runs, also
// while it waits for a slow server, so a stop ends the request promptly.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return shouldEnd(*static_cast<Transfer*>(user)) ? 1 : 0;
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

QString failureText(CURLcode code, long status)
{
    if (status >= 400)
        return QStringLiteral("サーバーがエラーを返しました (HTTP %1)。").arg(status);
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("時間内に応答がありませんでした。");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("ホスト名を解決できませんでした。");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("接続できませんでした。");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("https の証明書を確認できませんでした。");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("中止されました。");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("http または https のアドレスではありません。");
    default:
        return QStringLiteral("通信に失敗しました (%1)。").arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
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
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(kHttpTimeoutMs));
    // Sending and receiving: a server silent for the time-out is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(kHttpTimeoutMs / 1000));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // 4xx and 5xx (429 too) are failures, not bodies
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

}  // namespace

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
        result.error = QStringLiteral("通信の準備ができませんでした。");
        stop.set();
        return result;
    }
    const QUrl url = QUrl::fromUserInput(address);
    const QByteArray encoded = url.toEncoded();
    QByteArray proxyAddress;
    // A caller that gives up after a while is a pass the stop flag ends: a
    // flag set just before its request began stops that request too.
    Transfer transfer{&sink, &stop, giveUpAfterMs <= 0 && stop.isSet()};
    if (giveUpAfterMs > 0)
        transfer.giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpAfterMs);

    setUpRequest(curl, encoded, transfer);
    applyProxy(curl, proxy, url, proxyAddress);
    applyCaBundle(curl);

    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    {
        // A stop or the caller's patience ends the wait for the host's turn
        // as it ends a transfer.
        const HostTurn turn(requestHostKey(url), [&] { return !shouldEnd(transfer); });
        if (turn.taken())
            code = curl_easy_perform(curl);
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    result.stopped = transfer.stopped;
    if (code == CURLE_OK) {
        result.outcome = HttpOutcome::Complete;
    } else if (transfer.sinkRefused || transfer.gaveUp || (result.status > 0 && result.status < 400)) {
        result.outcome = HttpOutcome::ReadFailed;  // the answer began; keep what arrived
        result.error = failureText(code, 0);
    } else {
        result.outcome = HttpOutcome::AddressFailed;
        result.error = failureText(code, result.status);
        stop.set();
    }
    return result;
}

bool DownloadToFile(const ProxySet& proxy, const QString& targetPath, const QString& address, HttpResult* result)
{
    QFile::remove(targetPath);
    QByteArray body;
    const HttpResult r = httpGet(proxy, address, [&](QByteArrayView chunk) {
        body.append(chunk);
        return true;
    });
    if (result)
        *result = r;
    if (r.outcome == HttpOutcome::InternetFailed)
        return false;
    if (r.stopped)
        body.clear();
    writeFileAtomically(targetPath, body);
    return true;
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
