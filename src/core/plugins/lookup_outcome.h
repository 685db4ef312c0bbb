#pragma once
// What became of one code in a lookup, from what each plug-in run met (its
// service report) and whether a record was taken: found, not found, not a
// valid code, failed with a cause, or not handled (stopped before any
// plug-in asked, or no plug-in could run). The entry form, the bulk run and
// the command-line lookup all judge a code this way.

#include "plugins/service_report.h"

#include <QList>
#include <QString>
#include <optional>

namespace quillery {

// One plug-in run for a code.
struct PluginAttempt {
    QString showName;
    bool ran = false;  // the worker was called (false: it could not be loaded)
    ServiceReport report;
};

enum class CodeOutcome { Found, NotFound, Invalid, Failed, NotHandled };

struct CodeVerdict {
    CodeOutcome outcome = CodeOutcome::NotHandled;
    std::optional<NetworkFailure> failure;  // Failed: why
    QString failedService;                   // Failed: the plug-in's display name
};

// A record taken wins; then a failure (a stop the user pressed is no
// failure of the code: it was not handled); then a code that every check
// refused; then "not found" when a plug-in ran.
CodeVerdict judgeCode(bool found, const QList<PluginAttempt>& attempts);

// What the entry form tells the user about `code` when it gave no record:
// which service failed and why, or which services did not find it. Empty
// when there is nothing to tell (found, or not handled).
QString lookupVerdictText(const QString& code, const CodeVerdict& verdict, const QList<PluginAttempt>& attempts);

}  // namespace quillery
