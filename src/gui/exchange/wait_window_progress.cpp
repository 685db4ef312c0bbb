/*
 * Adapts the import's progress calls to the shared wait-window functions. Bar updates are limited
 * to one per 30 ms, but the last row is always drawn. The stop flag the window sets is read back.
 */
#include "exchange/wait_window_progress.h"

#include "app/stop_flag.h"
#include "exchange/wait_window_services.h"

namespace quillery::gui {
namespace {

constexpr qint64 kRedrawIntervalMs = 30;

}  // namespace

void WaitWindowProgress::show(const QString& caption)
{
    WaitWindowView(caption, owner_);
    // Invalidated so that the first progress call after showing draws at once.
    lastRedraw_.invalidate();
}

void WaitWindowProgress::progress(qint64 done, qint64 total)
{
    if (lastRedraw_.isValid() && lastRedraw_.elapsed() < kRedrawIntervalMs && done < total)
        return;
    WaitBarView(done, total);
    lastRedraw_.start();
}

bool WaitWindowProgress::stopRequested() const
{
    return processStopFlag().isSet();
}

void WaitWindowProgress::close()
{
    WaitWindowClose();
}

}  // namespace quillery::gui
