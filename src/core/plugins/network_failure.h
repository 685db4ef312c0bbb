#pragma once
// Why a download did not bring its answer. The download service decides it
// once; the host services note it for the plug-in call that asked (see
// service_report.h), and the lookups tell the user from it: the entry
// form's message, the code fetch's line and the bulk summary all name the
// same causes.

#include <QString>

namespace quillery {

enum class FailureCause {
    NoConnection,  // no connection: host or proxy unknown, refused, https not verified, not an http(s) address
    TimedOut,      // nothing heard from the server for the time-out
    Refused,       // the server answered with an HTTP error status (429 too)
    CutShort,      // the answer broke off: fewer bytes than promised, a chunked body cut, the connection lost
    Stopped,       // the stop flag ended the request or kept it from starting
    NotSaved,      // the answer arrived but its file could not be written
};

struct NetworkFailure {
    FailureCause cause = FailureCause::NoConnection;
    long status = 0;  // the HTTP status of Refused
    QString detail;   // more for the user: the client's reason, or the file and why it could not be written

    friend bool operator==(const NetworkFailure&, const NetworkFailure&) = default;
};

// The cause in a few words, without a full stop: "時間内に応答がありませんでした",
// "サービスに拒否されました（HTTP 429）". Failures with the same text are
// the same kind of failure for the user (the bulk summary groups by it).
QString failureCauseText(const NetworkFailure& failure);

// The cause followed by its detail when that says more.
QString failureText(const NetworkFailure& failure);

}  // namespace quillery
