#pragma once
// The import's progress shown in the wait window. The import runs on the
// main thread; each reported row lets the window's events run, so its stop
// button works while the rows go by.

#include "exchange/import_progress.h"

#include <QElapsedTimer>

class QWidget;

namespace quillery::gui {

class WaitWindowProgress : public ImportProgress {
public:
    explicit WaitWindowProgress(QWidget* owner) : owner_(owner) {}

    void show(const QString& caption) override;
    // Redraws at most every few milliseconds (and at the last row): a
    // hundred thousand rows would otherwise spend their time repainting.
    void progress(qint64 done, qint64 total) override;
    bool stopRequested() const override;
    void close() override;

private:
    QWidget* owner_;
    QElapsedTimer lastRedraw_;
};

}  // namespace quillery::gui
