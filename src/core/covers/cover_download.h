#pragma once
// Downloads a cover into the image cache through the program's download
// service (proxy settings, time-outs). A cover that has not arrived within
// four seconds is given up, so one slow shop cannot hold a thumbnail pass for
// long. The pass that asks gives its own stop flag: its stop button ends the
// download at once, and an address that fails sets it, which ends the pass
// after its row, while a lookup or a bulk run going on at the same time is
// neither stopped by the pass nor able to stop it.

#include "app/stop_flag.h"
#include "plugins/acquisition_settings.h"

#include <QString>

namespace quillery {

inline constexpr int kCoverWaitMs = 4000;

// The whole body of `address` saved as `targetPath`, or no file at all. False
// only when the download could not start (the client could not be set up).
bool fetchCoverImage(const ProxySet& proxy, const QString& address, const QString& targetPath, StopFlag& stop,
                     int waitMs = kCoverWaitMs);

}  // namespace quillery
