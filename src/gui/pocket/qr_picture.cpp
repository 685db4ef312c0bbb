#include "pocket/qr_picture.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace quillery::gui {
namespace {

constexpr int kQuietZone = 4;

struct QrCodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

QImage qrPicture(const QString& text, int moduleSize)
{
    const QByteArray bytes = text.toUtf8();
    // Level M survives a smudged or glossy screen; the address is short
    // enough for a code a phone reads at arm's length.
    const std::unique_ptr<QRcode, QrCodeFree> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
    if (!code || moduleSize < 1)
        return {};
    const int modules = code->width + 2 * kQuietZone;
    QImage picture(modules * moduleSize, modules * moduleSize, QImage::Format_Grayscale8);
    picture.fill(255);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each module's byte is its colour: 1 is black.
            if ((code->data[y * code->width + x] & 1) == 0)
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                uchar* line = picture.scanLine((y + kQuietZone) * moduleSize + dy);
                std::fill_n(line + (x + kQuietZone) * moduleSize, moduleSize, uchar(0));
            }
        }
    }
    return picture;
}

}  // namespace quillery::gui
