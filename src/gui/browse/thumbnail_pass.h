#pragma once
// One thumbnail pass over a list's rows, on a worker thread: for each row in
// order it locates the cover (downloading it into the image cache when
// needed) and renders the thumbnail, and hands the result to the window's
// thread. The window stays responsive; stop() ends the pass after the
// current row, and a new pass replaces a running one.
//
// A pass answers to its own stop flag, never to the process's: starting a
// pass must not clear a Stop the user pressed for a lookup or a bulk run,
// and a Stop left set by such a run must not end every later pass. A cover
// address that fails sets the pass's flag, ending the pass after its row.

#include "app/stop_flag.h"
#include "covers/cover_location.h"

#include <QByteArray>
#include <QColor>
#include <QFuture>
#include <QObject>
#include <QSize>
#include <QThreadPool>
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
    // image cache) and hands back no pictures.
    void start(std::vector<ThumbnailSource> rows, const CoverFolders& folders, QSize box, const QColor& background,
               bool render);
    // The stop button: the running pass ends after the current row (a cover
    // download under way ends at once); the rows done so far keep their
    // pictures and finished() follows.
    void stop();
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
    // A replaced or cancelled run is stopped and no longer current_: what it
    // still hands over is dropped.
    struct Run {
        StopFlag stop;
    };
    void deliver(const std::shared_ptr<Run>& run, int row, const QByteArray& bitmap, int total);
    void end(const std::shared_ptr<Run>& run);

    // One worker: a replaced pass finishes its row before the next begins.
    QThreadPool pool_;
    std::shared_ptr<Run> current_;
    bool running_ = false;
};

}  // namespace quillery::gui
