/*
 * Runs thumbnail passes on one pool thread and hands each row back to this object's thread through
 * queued calls. Each start() makes a fresh Run with its own stop flag and makes it current_.
 * deliver() and end() drop anything from a run that is no longer current_, so cancel() or a new
 * start() silences the old worker without waiting for it. stop() only sets the flag, so the run
 * stays current and its end() still emits finished().
 */
#include "browse/thumbnail_pass.h"

#include "browse/thumbnail_render.h"
#include "covers/cover_download.h"
#include "plugins/host_services.h"

#include <QMetaObject>

namespace quillery::gui {

ThumbnailPass::ThumbnailPass(QObject* parent) : QObject(parent)
{
    pool_.setMaxThreadCount(1);
}

ThumbnailPass::~ThumbnailPass()
{
    cancel();
    waitForIdle();
}

void ThumbnailPass::start(std::vector<ThumbnailSource> rows, const CoverFolders& folders, QSize box,
                          const QColor& background, bool render)
{
    cancel();
    auto run = std::make_shared<Run>();
    current_ = run;
    running_ = true;
    const int total = int(rows.size());
    Q_EMIT progress(0, total);
    const ProxySet proxy = pluginServices().proxy();
    // The rows, folders, proxy, box and colour are captured by value, so the worker reads nothing
    // shared with the window thread.
    pool_.start([this, run, rows = std::move(rows), folders, proxy, box, background, render, total] {
        const CoverFetch fetch = [&](const QString& address, const QString& target) {
            return fetchCoverImage(proxy, address, target, run->stop);
        };
        for (int row = 0; row < total; ++row) {
            if (run->stop.isSet())
                break;
            const QString image = locateThumbnailImage(folders, rows[size_t(row)].code,
                                                       rows[size_t(row)].location, fetch);
            QByteArray bitmap;
            if (render)
                bitmap = bitmapFileImage(renderThumbnail(image, box, background));
            // The queued call runs deliver on this object's thread; run identifies which pass the
            // row belongs to.
            QMetaObject::invokeMethod(this, [this, run, row, bitmap, total] { deliver(run, row, bitmap, total); },
                                      Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, [this, run] { end(run); }, Qt::QueuedConnection);
    });
}

void ThumbnailPass::stop()
{
    if (current_)
        current_->stop.set();
}

void ThumbnailPass::cancel()
{
    if (current_)
        current_->stop.set();
    current_.reset();
    running_ = false;
}

void ThumbnailPass::waitForIdle()
{
    pool_.waitForDone();
}

void ThumbnailPass::deliver(const std::shared_ptr<Run>& run, int row, const QByteArray& bitmap, int total)
{
    if (run != current_)
        return;
    Q_EMIT rowDone(row, bitmap);
    Q_EMIT progress(row + 1, total);
}

void ThumbnailPass::end(const std::shared_ptr<Run>& run)
{
    if (run != current_)
        return;
    current_.reset();
    running_ = false;
    Q_EMIT finished();
}

}  // namespace quillery::gui
