/*
 * Judges what became of one code from its plug-in attempts and words that verdict for the entry
 * form. judgeCode checks its cases in a fixed order, and the first that applies wins.
 * lookupVerdictText builds the message from the verdict, and serviceNames lists the plug-ins whose
 * worker was called.
 */
#include "plugins/lookup_outcome.h"

namespace quillery {
namespace {

// Only attempts that ran are named, each in 【】 and joined by 、, so two runs give "【A】、【B】". The
// result is empty when none ran.
QString serviceNames(const QList<PluginAttempt>& attempts)
{
    QStringList names;
    for (const PluginAttempt& a : attempts)
        if (a.ran)
            names.append(QStringLiteral("【") + a.showName + QStringLiteral("】"));
    return names.join(QStringLiteral("、"));
}

}  // namespace

CodeVerdict judgeCode(bool found, const QList<PluginAttempt>& attempts)
{
    CodeVerdict verdict;
    if (found) {
        verdict.outcome = CodeOutcome::Found;
        return verdict;
    }
    // Attempts are scanned in list order, so the first non-stop failure decides even when a later
    // attempt failed differently.
    for (const PluginAttempt& a : attempts) {
        if (a.report.failure && a.report.failure->cause != FailureCause::Stopped) {
            verdict.outcome = CodeOutcome::Failed;
            verdict.failure = a.report.failure;
            verdict.failedService = a.showName;
            return verdict;
        }
    }
    // refused starts true and stays true only while every attempt that ran reported only refused
    // codes. With one refusing run and one ordinary run, the outcome is NotFound.
    bool ran = false;
    bool refused = true;
    for (const PluginAttempt& a : attempts) {
        if (!a.ran)
            continue;
        ran = true;
        // A plug-in stopped before it could ask says nothing of the code.
        if (a.report.failure)
            return verdict;
        refused = refused && a.report.onlyRefusedCodes();
    }
    // When no attempt ran, the verdict stays NotHandled.
    if (ran)
        verdict.outcome = refused ? CodeOutcome::Invalid : CodeOutcome::NotFound;
    return verdict;
}

QString lookupVerdictText(const QString& code, const CodeVerdict& verdict, const QList<PluginAttempt>& attempts)
{
    switch (verdict.outcome) {
    case CodeOutcome::Failed:
        // judgeCode always sets failure with Failed, so dereferencing it here is sound for its
        // verdicts.
        return QStringLiteral("【%1】 で %2 を検索できませんでした。\r\n%3")
            .arg(verdict.failedService, code, failureText(*verdict.failure));
    case CodeOutcome::NotFound:
        return QStringLiteral("%1 は見つかりませんでした。\r\n検索したサービス： %2").arg(code, serviceNames(attempts));
    case CodeOutcome::Invalid:
        return QStringLiteral("%1 はコードとして正しくないため、検索できませんでした。\r\n検索したサービス： %2")
            .arg(code, serviceNames(attempts));
    // Nothing is said for these, so the result is empty.
    case CodeOutcome::Found:
    case CodeOutcome::NotHandled:
        break;
    }
    return {};
}

}  // namespace quillery
