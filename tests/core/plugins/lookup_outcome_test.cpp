// What a lookup tells of a code from the plug-in runs it made: found, not
// found, not valid, failed with its cause, or not handled.

#include "plugins/lookup_outcome.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

// Builds an attempt whose plug-in did run (the second field is true), carrying the given report;
// the default empty report means no check was asked and nothing failed.
PluginAttempt ran(const char* name, ServiceReport report = {})
{
    return {QString::fromUtf8(name), true, std::move(report)};
}

// A report in which the code passed the plug-in's check but the service call then failed; `status`
// is the HTTP status shown to the user, so 429 reads back as "HTTP 429" in the verdict text.
ServiceReport failed(FailureCause cause, long status = 0)
{
    ServiceReport r;
    r.codeAccepted = true;
    r.failure = NetworkFailure{cause, status, {}};
    return r;
}

// Only `codeRefused` is set, so the plug-in's check rejected the code and no request was made.
ServiceReport refused()
{
    ServiceReport r;
    r.codeRefused = true;
    return r;
}

}  // namespace

TEST(LookupOutcome, EachCodeIsJudgedByWhatItsRunsMet)
{
    ServiceReport accepted;
    accepted.codeAccepted = true;
    // Both flags are set on one report, as when one plug-in checks a code as two kinds; the table
    // expects NotFound, so a single acceptance outweighs the refusal.
    ServiceReport refusedThenAccepted = refused();
    refusedThenAccepted.codeAccepted = true;
    const struct {
        const char* name;
        bool found;
        QList<PluginAttempt> attempts;
        CodeOutcome expected;
    } cases[] = {
        {"a record wins over a later failure", true, {ran("A"), ran("B", failed(FailureCause::TimedOut))}, CodeOutcome::Found},
        {"a failure", false, {ran("A"), ran("B", failed(FailureCause::Refused, 429))}, CodeOutcome::Failed},
        {"stopped by the user", false, {ran("A"), ran("B", failed(FailureCause::Stopped))}, CodeOutcome::NotHandled},
        {"every check refused it", false, {ran("A", refused()), ran("B", refused())}, CodeOutcome::Invalid},
        {"one check took it", false, {ran("A", refused()), ran("B", accepted)}, CodeOutcome::NotFound},
        {"a plug-in that checks as ISBN, then as JAN", false, {ran("A", refusedThenAccepted)}, CodeOutcome::NotFound},
        {"no check asked", false, {ran("A")}, CodeOutcome::NotFound},
        {"no plug-in could run", false, {PluginAttempt{QStringLiteral("A"), false, {}}}, CodeOutcome::NotHandled},
        {"stopped before any plug-in", false, {}, CodeOutcome::NotHandled},
    };
    // The table fixes the precedence: found beats any failure, a Stopped cause counts as
    // NotHandled rather than Failed, Invalid needs every run to refuse, and no run at all
    // (including an empty list) is NotHandled.
    for (const auto& c : cases)
        EXPECT_EQ(judgeCode(c.found, c.attempts).outcome, c.expected) << c.name;
}

TEST(LookupOutcome, TheUserIsToldWhichServiceFailedAndWhy)
{
    const QList<PluginAttempt> failing = {ran("openBD"), ran("NDL", failed(FailureCause::Refused, 429))};
    // The verdict names the service whose run failed, here the second of the two attempts.
    const CodeVerdict verdict = judgeCode(false, failing);
    EXPECT_EQ(verdict.failedService, QStringLiteral("NDL"));
    EXPECT_EQ(lookupVerdictText(QStringLiteral("9784062630863"), verdict, failing),
              QStringLiteral("【NDL】 で 9784062630863 を検索できませんでした。\r\nサービスに拒否されました（HTTP 429）。"));

    // The middle plug-in never ran, so it is left out of the list of searched services in the text
    // below.
    const QList<PluginAttempt> empty = {ran("openBD"), PluginAttempt{QStringLiteral("消えた"), false, {}}, ran("NDL")};
    EXPECT_EQ(lookupVerdictText(QStringLiteral("9784062630863"), judgeCode(false, empty), empty),
              QStringLiteral("9784062630863 は見つかりませんでした。\r\n検索したサービス： 【openBD】、【NDL】"));
    // A found code gets no message at all.
    EXPECT_TRUE(lookupVerdictText(QStringLiteral("9784062630863"), judgeCode(true, empty), empty).isEmpty());
}
