#pragma once
// What the host services met while one plug-in call ran: the first network
// failure and the verdicts of the code checks. A plug-in's worker returns
// nothing but its exchange file, so a lookup learns why a code gave no
// record from here: it starts a report before it runs a plug-in and takes
// it after. The services note into the report of the thread they are called
// on, which is the thread that runs the worker; the plug-in interface stays
// as it is.

#include "plugins/network_failure.h"

#include <optional>

namespace quillery {

struct ServiceReport {
    // The first failure; the requests after it fail as Stopped.
    std::optional<NetworkFailure> failure;
    bool codeRefused = false;   // a code check found a code not valid
    bool codeAccepted = false;  // a code check took a code
    // The plug-in was handed a code that no check accepted.
    bool onlyRefusedCodes() const { return codeRefused && !codeAccepted; }
};

// Empties this thread's report: a plug-in call is about to run.
void beginServiceReport();
// This thread's report, leaving an empty one behind.
ServiceReport takeServiceReport();

// Noted by the host services.
void noteServiceFailure(const NetworkFailure& failure);
void noteCodeCheck(bool accepted);

}  // namespace quillery
