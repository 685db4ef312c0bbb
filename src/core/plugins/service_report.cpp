/*
 * Keeps one report per thread, which a lookup empties before a plug-in call and takes after, with
 * the services noting into it in between.
 */
#include "plugins/service_report.h"

#include <utility>

namespace quillery {
namespace {

ServiceReport& currentReport()
{
    thread_local ServiceReport report;
    return report;
}

}  // namespace

void beginServiceReport()
{
    currentReport() = ServiceReport();
}

ServiceReport takeServiceReport()
{
    return std::exchange(currentReport(), ServiceReport());
}

void noteServiceFailure(const NetworkFailure& failure)
{
    ServiceReport& report = currentReport();
    // Later failures are not kept.
    if (!report.failure)
        report.failure = failure;
}

void noteCodeCheck(bool accepted)
{
    ServiceReport& report = currentReport();
    (accepted ? report.codeAccepted : report.codeRefused) = true;
}

}  // namespace quillery
