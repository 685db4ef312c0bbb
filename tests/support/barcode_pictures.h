#pragma once
// Pictures of bar codes for the tests and benchmarks, drawn from ZXing-cpp's
// own writer: EAN-13 (with the five-digit add-on drawn from its encoding
// table, which the writer does not make), a book's two bar codes, and the
// ways a photo spoils them.

#include <QImage>
#include <QString>

namespace quillery::test {

// The twelve digits with their EAN-13 check digit appended.
QString withCheckDigit(const QString& twelveDigits);

// A code's picture: dark bars on white with quiet zones, `module` pixels to
// the narrowest bar. An add-on (five digits) stands to the right.
QImage barcodePicture(const QString& code, int module = 3, int height = 120, const QString& addOn = {});
QImage ean8Picture(const QString& code, int module = 3, int height = 120);
QImage upcaPicture(const QString& code, int module = 3, int height = 120);

// A book's back: the ISBN above, the second code ("192...") below it.
QImage bookBackPicture(const QString& isbn, const QString& secondCode, int module = 3);

// A grey canvas of `size` with the pictures placed at their top-left points.
QImage canvasWith(QSize size, const QList<QPair<QImage, QPoint>>& pictures, QColor ground = QColor(200, 200, 200));

QImage rotated(const QImage& picture, double degrees);
QImage scaled(const QImage& picture, double factor);
// Smeared by shrinking and growing again; `strength` is the shrink factor.
QImage blurred(const QImage& picture, int strength);
// Grey levels squeezed into [dark, light].
QImage lowContrast(const QImage& picture, int dark, int light);

}  // namespace quillery::test
