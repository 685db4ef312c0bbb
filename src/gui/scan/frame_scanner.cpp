/*
 * Reads camera frames and pictures on a one-thread pool and hands the codes back through the event
 * loop. claim() sets the atomic busy flag on the caller's thread, and only the queued delivery on
 * the object's thread clears it, so at most one reading is in flight and any frame offered
 * meanwhile is counted as dropped. pixelsOf maps each known frame format to a grey or RGB view for
 * scanPicture; any other format is converted to a QImage first.
 */
#include "scan/frame_scanner.h"

#include "picture_pixels.h"

namespace quillery::gui {
namespace {

// Where the grey levels of a mapped frame lie, when the frame has them
// apart from its colour (YUV) or in a layout the reader takes (RGB).
std::optional<PixelView> pixelsOf(const QVideoFrame& frame)
{
    // Only plane 0 is used: for planar and semi-planar YUV it is the full-resolution grey plane,
    // so the colour planes are never touched.
    const uchar* plane = frame.bits(0);
    const int stride = frame.bytesPerLine(0);
    const int w = frame.width(), h = frame.height();
    auto view = [&](int offset, int pixelStride, PixelLayout layout) {
        return PixelView{plane + offset, w, h, stride, pixelStride, layout};
    };
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8: return view(0, 1, PixelLayout::Luminance);
    // Sixteen-bit grey levels: the high byte (little-endian) is enough.
    case QVideoFrameFormat::Format_P010:
    case QVideoFrameFormat::Format_P016:
    case QVideoFrameFormat::Format_Y16: return view(1, 2, PixelLayout::Luminance);
    // Packed YUYV has a grey byte at every even offset (Y U Y V) and UYVY at every odd one, hence
    // offset 0 or 1 with a stride of 2.
    case QVideoFrameFormat::Format_YUYV: return view(0, 2, PixelLayout::Luminance);
    case QVideoFrameFormat::Format_UYVY: return view(1, 2, PixelLayout::Luminance);
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888: return view(0, 4, PixelLayout::BGRX);
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888: return view(0, 4, PixelLayout::RGBX);
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888: return view(0, 4, PixelLayout::XRGB);
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888: return view(0, 4, PixelLayout::XBGR);
    default: return std::nullopt;
    }
}

}  // namespace

QList<ScannedCode> scanVideoFrame(QVideoFrame frame)
{
    if (!frame.isValid())
        return {};
    // The frame is unmapped before the fallback, and a frame that maps but has no known layout
    // reaches the fallback too.
    if (frame.map(QVideoFrame::ReadOnly)) {
        const std::optional<PixelView> pixels = pixelsOf(frame);
        QList<ScannedCode> codes;
        if (pixels)
            codes = scanPicture(*pixels);
        frame.unmap();
        if (pixels)
            return codes;
    }
    // Compressed (MJPEG) and unusual layouts: let Qt turn them into a picture.
    return scanImage(frame.toImage());
}

FrameScanner::FrameScanner(QObject* parent) : QObject(parent)
{
    worker_.setMaxThreadCount(1);
}

FrameScanner::~FrameScanner()
{
    // The reading in progress delivers to this object: it must end first.
    worker_.waitForDone();
}

bool FrameScanner::claim()
{
    bool expected = false;
    // compare_exchange makes the test and the set one step, so two offers from different threads
    // cannot both claim.
    if (busy_.compare_exchange_strong(expected, true))
        return true;
    ++dropped_;
    return false;
}

void FrameScanner::deliver(const QList<ScannedCode>& codes)
{
    QMetaObject::invokeMethod(
        this,
        [this, codes] {
            ++read_;
            // busy_ is cleared here, after the reading and on the object's thread, so the next
            // frame is accepted only once this result is delivered.
            busy_ = false;
            Q_EMIT frameRead(codes);
        },
        Qt::QueuedConnection);
}

bool FrameScanner::offer(const QVideoFrame& frame)
{
    if (!claim())
        return false;
    worker_.start([this, frame] { deliver(scanVideoFrame(frame)); });
    return true;
}

bool FrameScanner::offer(const QImage& image)
{
    if (!claim())
        return false;
    worker_.start([this, image] { deliver(scanImage(image)); });
    return true;
}

}  // namespace quillery::gui
