#pragma once
// The program's one way onto the internet: plug-ins, cover images and the
// code fetch all download through here, so every request gets the proxy
// settings, 10-second time-outs, verified https, a User-Agent naming
// Quillery, and ends as soon as the stop flag is set. An answer is whole or
// it is a failure with its cause: never a shorter answer.

#include "app/stop_flag.h"
#include "plugins/acquisition_settings.h"
#include "plugins/http_timeout.h"
#include "plugins/network_failure.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace quillery {

enum class HttpOutcome {
    Complete,        // the whole body arrived
    Ended,           // the caller ended it: its sink took no more, or its patience ran out
    Failed,          // a network failure (see HttpResult::failure)
    InternetFailed,  // the client itself could not be set up
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::InternetFailed;
    long status = 0;  // the HTTP status, when an answer came
    std::optional<NetworkFailure> failure;  // why, for Failed and InternetFailed
    bool stopped() const { return failure && failure->cause == FailureCause::Stopped; }
};

// Receives the body piece by piece; returning false ends the transfer there
// (the result is then Ended with what was taken).
using HttpSink = std::function<bool(QByteArrayView chunk)>;

// One GET of `address` through `proxy`. The answer is complete or the
// request failed, with its cause: an error status, no connection, nothing
// heard for the time-out (also in the middle of the body), fewer bytes than
// the server promised, a chunked body cut off, a connection lost. Every
// failure but a stop sets the stop flag `stop` (the process's one unless
// the caller runs with its own). A stop flag set before the request or while
// it runs, also while it waits for its host's turn, ends it within a
// fraction of a second: a request that was never sent fails as Stopped.
// With `giveUpAfterMs`, the caller stops waiting after that long: the result
// is then Ended with what was taken, and the stop flag is left alone.
HttpResult httpGet(const ProxySet& proxy, const QString& address, const HttpSink& sink, int giveUpAfterMs = 0,
                   StopFlag& stop = processStopFlag());

// Saves the body of `address` to `targetPath` (replaced atomically). The old
// file is deleted first; no file is made when the client fails; a request
// that failed gives an empty file: a truncated answer is never passed off as
// the answer. True unless the client failed or the file could not be
// written; a file that could not be written is a failure (NotSaved, naming
// the file and the reason) that sets the stop flag: every later answer
// would be lost the same way.
bool DownloadToFile(const ProxySet& proxy, const QString& targetPath, const QString& address,
                    HttpResult* result = nullptr);

// Every UTF-8 byte of `text` as "%" and two upper-case hexadecimal digits,
// letters and digits included.
QString PercentEncode(QStringView text);

// The User-Agent of every request.
QByteArray httpUserAgent();

}  // namespace quillery
