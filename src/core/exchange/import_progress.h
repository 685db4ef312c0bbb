#pragma once
// What a long import shows while it runs: the wait window in the desktop
// program, a counter on standard error in the command-line tool. The import
// only reports; it never knows which window listens.

#include "app/stop_flag.h"

#include <QString>

namespace quillery {

class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // Opens the display with a caption. Opening starts a new run, so it
    // clears the stop request.
    virtual void show(const QString& caption) = 0;
    virtual void progress(qint64 done, qint64 total) = 0;
    virtual bool stopRequested() const = 0;
    // Closes the display without asking to stop.
    virtual void close() = 0;
};

// Shows nothing; stops when the given flag is set. Serves callers without a
// display (plug-in host services, tests).
class SilentImportProgress : public ImportProgress {
public:
    explicit SilentImportProgress(StopFlag& stop = processStopFlag()) : m_stop(stop) {}
    void show(const QString&) override { m_stop.clear(); }
    void progress(qint64, qint64) override {}
    bool stopRequested() const override { return m_stop.isSet(); }
    void close() override {}

private:
    StopFlag& m_stop;
};

}  // namespace quillery
