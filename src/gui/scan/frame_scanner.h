#pragma once
// Camera frames to codes, off the window's thread. One frame is read at a
// time; a frame that arrives while another is being read is dropped, so a
// slow reading never makes the preview lag behind the camera. The camera's
// video sink and the tests feed the same entry.

#include "scan/book_codes.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <QVideoFrame>

#include <atomic>

namespace quillery::gui {

class FrameScanner : public QObject {
    Q_OBJECT
public:
    explicit FrameScanner(QObject* parent = nullptr);
    ~FrameScanner() override;

    // Starts reading the frame unless one is being read; false when dropped.
    bool offer(const QVideoFrame& frame);
    bool offer(const QImage& image);

    bool busy() const { return busy_; }
    int framesRead() const { return read_; }
    int framesDropped() const { return dropped_; }

Q_SIGNALS:
    // On the window's thread, for every frame read (no codes: none found).
    void frameRead(const QList<quillery::ScannedCode>& codes);

private:
    bool claim();
    void deliver(const QList<ScannedCode>& codes);

    QThreadPool worker_;
    std::atomic<bool> busy_ = false;
    int read_ = 0;
    int dropped_ = 0;
};

// The codes of one camera frame, read from its pixels where they lie: the
// grey plane of YUV frames, the colour bytes of RGB ones.
QList<ScannedCode> scanVideoFrame(QVideoFrame frame);

}  // namespace quillery::gui
