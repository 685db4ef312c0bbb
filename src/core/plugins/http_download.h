#pragma once
// The program's one way onto the internet: plug-ins, cover images and the
// code fetch all download through here, so every request gets the proxy
// settings, 10-second time-outs, verified https, a User-Agent naming
// Quillery, and ends as soon as the stop flag is set while it runs.

#include "app/stop_flag.h"
#include "plugins/acquisition_settings.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace quillery {

inline constexpr int kHttpTimeoutMs = 10000;

enum class HttpOutcome {
    Complete,        // the whole body arrived
    ReadFailed,      // the body broke off (or stop was pressed, or the caller gave up) after the answer began
    AddressFailed,   // no answer: no connection, time-out, refused, an HTTP error status
    InternetFailed,  // the client itself could not be set up
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::InternetFailed;
    long status = 0;  // the HTTP status, when an answer came
    QString error;    // why it failed, for the user
    bool stopped = false;  // the stop flag ended it while it ran
    // The address could be opened: the caller gets a body (maybe partial).
    bool opened() const { return outcome == HttpOutcome::Complete || outcome == HttpOutcome::ReadFailed; }
};

// Receives the body piece by piece; returning false ends the transfer there
// (the result is then ReadFailed with what was taken).
using HttpSink = std::function<bool(QByteArrayView chunk)>;

// One GET of `address` through `proxy`. Sets the stop flag `stop` (the
// process's one unless the caller runs with its own) when the address or
// the client fails, as every network failure does. A stop flag already set
// when the request starts does not cancel it; one set while it runs does,
// within a fraction of a second. With `giveUpAfterMs`, the caller stops
// waiting after that long: the result is then ReadFailed with what was
// taken, and the stop flag is left alone (nothing failed). Such a request is
// also ended by a stop flag that was already set when it began.
HttpResult httpGet(const ProxySet& proxy, const QString& address, const HttpSink& sink, int giveUpAfterMs = 0,
                   StopFlag& stop = processStopFlag());

// Saves the body of `address` to `targetPath` (replaced atomically). The old
// file is deleted first; no file is made when the client fails; an address
// that fails, and a transfer the stop flag ended, give an empty file: a
// truncated answer is never passed off as the answer. True unless the
// client failed.
bool DownloadToFile(const ProxySet& proxy, const QString& targetPath, const QString& address,
                    HttpResult* result = nullptr);

// Every UTF-8 byte of `text` as "%" and two upper-case hexadecimal digits,
// letters and digits included.
QString PercentEncode(QStringView text);

// The User-Agent of every request.
QByteArray httpUserAgent();

}  // namespace quillery
