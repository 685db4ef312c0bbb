#pragma once
// One thumbnail pass over a list's rows, on a worker thread: for each row in
// order it locates the cover (downloading it into the image cache when
// needed) and renders the thumbnail, and hands the result to the window's
// thread. The window stays responsive; the stop flag ends the pass after the
// current row, and a new pass replaces a running one.

#include "covers/cover_location.h"

#include <QByteArray>
#include <QColor>
#include <QFuture>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <vector>

namespace quillery::gui {

// What a row needs, copied from the collection when the pass starts, so the
// worker never reads the collection table.
struct ThumbnailSource {
    QString code;      // item 1
    QString location;  // item 38 as stored
};

class ThumbnailPass : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailPass(QObject* parent = nullptr);
    ~ThumbnailPass() override;

    // Starts a pass; `render` false only locates the covers (filling the
    // image cache) and hands back no pictures. Clears the stop flag.
    void start(std::vector<ThumbnailSource> rows, const CoverFolders& folders, QSize box, const QColor& background,
               bool render);
    // Ends a running pass without waiting for it; its results are dropped.
    void cancel();
    bool isRunning() const { return running_; }
    // Waits until the worker is idle (tests, shutdown).
    void waitForIdle();

Q_SIGNALS:
    // Row `row` is done: its BMP file image, empty when it has no thumbnail.
    void rowDone(int row, const QByteArray& bitmap);
    // `done` of `total` rows are done.
    void progress(int done, int total);
    // The pass ended: all rows done, or stopped.
    void finished();

private:
    struct Run {
        std::atomic<bool> cancelled{false};
    };
    void deliver(const std::shared_ptr<Run>& run, int row, const QByteArray& bitmap, int total);
    void end(const std::shared_ptr<Run>& run);

    // One worker: a replaced pass finishes its row before the next begins.
    QThreadPool pool_;
    std::shared_ptr<Run> current_;
    bool running_ = false;
};

}  // namespace quillery::gui
