/*
 * Turns a NetworkFailure into text for the user. failureCauseText gives one short phrase per
 * cause, and failureText adds the full stop and the detail.
 */
#include "plugins/network_failure.h"

namespace quillery {

QString failureCauseText(const NetworkFailure& failure)
{
    switch (failure.cause) {
    case FailureCause::NoConnection:
        return QStringLiteral("接続できませんでした");
    case FailureCause::TimedOut:
        return QStringLiteral("時間内に応答がありませんでした");
    case FailureCause::Refused:
        return QStringLiteral("サービスに拒否されました（HTTP %1）").arg(failure.status);
    case FailureCause::CutShort:
        return QStringLiteral("応答が途中で切れました");
    case FailureCause::Stopped:
        return QStringLiteral("中止しました");
    case FailureCause::NotSaved:
        return QStringLiteral("受信したデータを保存できませんでした");
    }
    // Only reached for a value outside the listed causes.
    return {};
}

QString failureText(const NetworkFailure& failure)
{
    const QString cause = failureCauseText(failure) + u'。';
    // A detail that merely repeats the cause, or no detail at all, gives the cause alone.
    if (failure.detail.isEmpty() || failure.detail == cause)
        return cause;
    if (failure.detail.startsWith(cause))  // a file message that begins with what failed
        return failure.detail;
    // Otherwise the detail goes on its own line after the cause, separated by CRLF.
    return cause + QStringLiteral("\r\n") + failure.detail;
}

}  // namespace quillery
