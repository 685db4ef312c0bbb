#pragma once
// The pocket catalogue's address as a QR code, for a phone's camera.

#include <QImage>
#include <QString>

namespace quillery::gui {

// Black modules on white with the quiet zone of four modules the readers
// need, each module `moduleSize` pixels; a null image when the text does not
// fit in a QR code.
QImage qrPicture(const QString& text, int moduleSize);

}  // namespace quillery::gui
