/*
 * Runs each code of the run through runLookupLoop and forwards every LookupSteps call to the
 * context object's thread, skipping it once that object is gone. Order: begin; then per code
 * beginCode, and per plug-in showPlugin, takeResults and nothingLeftToFill; endCode; finally end.
 */
#include "plugins/entry_lookup_thread.h"

#include "app/stop_flag.h"
#include "app/window_thread.h"
#include "collection/comma_text.h"
#include "plugins/lookup_state.h"

namespace quillery {

TDLISBNEntry::TDLISBNEntry(LookupRun run, LookupSteps& steps, QObject* stepsContext, UserMessages& messages)
    : run_(std::move(run)), steps_(steps), stepsContext_(stepsContext), messages_(messages)
{
}

template <typename Step>
auto TDLISBNEntry::onStepsThread(Step step) -> decltype(step())
{
    using Result = decltype(step());
    // With the context gone a step yields a default value, so takeResults reads as false and ends
    // the run, while nothingLeftToFill reads as false.
    QObject* context = stepsContext_.data();
    if (!context) {
        if constexpr (!std::is_void_v<Result>)
            return Result{};
        else
            return;
    }
    return onThreadOf(context, step);
}

void TDLISBNEntry::run()
{
    // Cleared at start so that a stop or shop message left by an earlier run does not carry over.
    processStopFlag().clear();
    processShopMessageFlag().clear();
    WindowThreadMessages messages(messages_, stepsContext_.data());

    onStepsThread([this] { steps_.begin(); });
    for (const QString& code : std::as_const(run_.codes)) {
        if (processStopFlag().isSet())
            break;
        onStepsThread([&] { steps_.beginCode(code); });
        MaxCount = qint32(run_.plugins.size());
        if (run_.shopMessage)
            processShopMessageFlag().set();
        bool ended = false;
        const QList<PluginAttempt> attempts = runLookupLoop(
            code, run_.plugins, run_.context, messages,
            [&](int position, int count, const LookupPlugin& plugin) {
                NowCount = position;
                onStepsThread([&] { steps_.showPlugin(plugin, position, count); });
            },
            [&] {
                // A form that went away ends the run as a failure would.
                ended = !onStepsThread([&] { return steps_.takeResults(); });
                return !ended;
            },
            [&] { return onStepsThread([&] { return steps_.nothingLeftToFill(); }); });
        // Comes even after a stop or a failed takeResults, before the loop breaks.
        onStepsThread([&] { steps_.endCode(code, attempts); });
        if (ended)
            break;
    }
    onStepsThread([this] { steps_.end(); });
}

QStringList lookupCodeList(const QString& codeField)
{
    QStringList codes;
    for (const QString& code : splitCommaText(codeField))
        if (!code.isEmpty())
            codes.append(code);
    return codes;
}

}  // namespace quillery
