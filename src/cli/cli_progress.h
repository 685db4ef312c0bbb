#pragma once
// Progress of long imports, backups and restores on standard error, shown
// only when standard error is a terminal (so scripts get clean output).

#include "exchange/import_progress.h"
#include "exchange/lzh/lzh_result.h"

#include <QString>

namespace quillery::cli {

class TerminalProgress : public ImportProgress {
public:
    TerminalProgress();
    void show(const QString& caption) override;
    void progress(qint64 done, qint64 total) override;
    bool stopRequested() const override { return processStopFlag().isSet(); }
    void close() override;

    // The same display for byte counts of an archive.
    LzhProgress asLzhProgress();

private:
    bool m_enabled;
    QString m_caption;
    int m_lastPercent = -1;
    bool m_shown = false;
};

}  // namespace quillery::cli
