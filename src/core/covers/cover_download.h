#pragma once
// Downloads a cover into the image cache through the program's download
// service (proxy settings, time-outs, the stop flag). A cover that has not
// arrived within four seconds is given up, so one slow shop cannot hold a
// thumbnail pass for long; an address that fails sets the stop flag, which
// ends the pass after its row.

#include "plugins/acquisition_settings.h"

#include <QString>

namespace quillery {

inline constexpr int kCoverWaitMs = 4000;

// The whole body of `address` saved as `targetPath`, or no file at all. False
// only when the download could not start (the client could not be set up).
bool fetchCoverImage(const ProxySet& proxy, const QString& address, const QString& targetPath,
                     int waitMs = kCoverWaitMs);

}  // namespace quillery
