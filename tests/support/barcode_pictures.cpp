/*
 * Builds test images of EAN-13, EAN-8 and UPC-A codes by taking one row of modules from
 * ZXing-cpp's writer and painting each true module as a black column, with a hand-built five-digit
 * add-on beside EAN-13. picture() lays out the quiet zones, the top and bottom margins and the
 * lowered add-on. The remaining functions take a finished image and move it, resize it, blur it,
 * flatten its contrast or set it on a canvas, so they can be chained after any of the picture
 * makers.
 */
#include "support/barcode_pictures.h"

#include <QPainter>
#include <QTransform>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace quillery::test {
namespace {

// Width in modules of the white zone left of the bars and again right of the last bars; picture()
// adds twice this to the width.
constexpr int kQuietModules = 11;

// The modules of one code as ZXing-cpp's writer makes them: true is a bar.
std::vector<bool> writerModules(ZXing::BarcodeFormat format, const QString& code)
{
    // Margin 0 leaves the quiet zones to picture(); only row 0 of the height-1 matrix is read, one
    // entry per column.
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(0).encode(code.toStdString(), 0, 1);
    std::vector<bool> modules(matrix.width());
    for (int x = 0; x < matrix.width(); ++x)
        modules[x] = matrix.get(x, 0);
    return modules;
}

// The five-digit add-on from its encoding table: the start guard 1011, each
// digit in the odd (L) or even (G) set as the checksum's parity pattern
// says, the digits parted by 01.
std::vector<bool> addOnModules(const QString& digits)
{
    static const char* const odd[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                        "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char* const even[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                         "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char* const parity[10] = {"GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL",
                                           "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG"};
    int d[5];
    for (int i = 0; i < 5; ++i)
        d[i] = digits[i].digitValue();
    // Weights 3 and 9 on alternate digits pick the parity row: for 52495, 3·(5+4+5) + 9·(2+9) =
    // 141, so row 1.
    const int check = (3 * (d[0] + d[2] + d[4]) + 9 * (d[1] + d[3])) % 10;
    // Start guard, five 7-module digits and four 2-module separators make 4 + 35 + 8 = 47 modules
    // for any input.
    std::string pattern = "1011";
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            pattern += "01";
        pattern += parity[check][i] == 'L' ? odd[d[i]] : even[d[i]];
    }
    std::vector<bool> modules;
    for (char c : pattern)
        modules.push_back(c == '1');
    return modules;
}

void drawModules(QPainter& painter, const std::vector<bool>& modules, int left, int top, int module, int height)
{
    // Only true modules are painted; the white ground shows through the rest, and an empty vector
    // paints nothing.
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i])
            painter.fillRect(left + int(i) * module, top, module, height, Qt::black);
}

QImage picture(const std::vector<bool>& modules, int module, int height, const std::vector<bool>& addOn = {})
{
    // Nine blank modules part the main code from the add-on, and only when there is one.
    const int addOnGap = addOn.empty() ? 0 : 9;
    // With module 3, an N-module code and a 47-module add-on give (22 + N + 9 + 47)·3 pixels.
    const int width = (2 * kQuietModules + int(modules.size()) + addOnGap + int(addOn.size())) * module;
    // Four modules of white above and below the bars, so the bars never touch the image edge.
    const int margin = 4 * module;
    QImage image(width, height + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawModules(painter, modules, kQuietModules * module, margin, module, height);
    // The add-on's bars begin lower: its digits are printed above them.
    const int addOnDrop = height / 6;
    drawModules(painter, addOn, (kQuietModules + int(modules.size()) + addOnGap) * module, margin + addOnDrop, module,
                height - addOnDrop);
    return image;
}

}  // namespace

QString withCheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelveDigits[i].digitValue() * (i % 2 ? 3 : 1);
    // Weights alternate 1 and 3: for 978030640615 the sum is 93, so the digit is 10 − 3 = 7; the
    // outer % 10 turns a sum ending in 0 into 0, not 10.
    return twelveDigits + QString::number((10 - sum % 10) % 10);
}

QImage barcodePicture(const QString& code, int module, int height, const QString& addOn)
{
    // An empty add-on becomes an empty vector, which picture() treats as no add-on and no gap.
    return picture(writerModules(ZXing::BarcodeFormat::EAN13, code), module, height,
                   addOn.isEmpty() ? std::vector<bool>{} : addOnModules(addOn));
}

QImage ean8Picture(const QString& code, int module, int height)
{
    return picture(writerModules(ZXing::BarcodeFormat::EAN8, code), module, height);
}

QImage upcaPicture(const QString& code, int module, int height)
{
    return picture(writerModules(ZXing::BarcodeFormat::UPCA, code), module, height);
}

QImage bookBackPicture(const QString& isbn, const QString& secondCode, int module)
{
    // Both codes share the module and a height of 30 modules, so their pictures match in height.
    const QImage upper = barcodePicture(isbn, module, 30 * module);
    const QImage lower = barcodePicture(secondCode, module, 30 * module);
    // The width follows the ISBN picture; the second code is drawn 6 modules below it.
    QImage back(upper.width(), upper.height() + lower.height() + 6 * module, QImage::Format_RGB32);
    back.fill(Qt::white);
    QPainter painter(&back);
    painter.drawImage(0, 0, upper);
    painter.drawImage(0, upper.height() + 6 * module, lower);
    return back;
}

QImage canvasWith(QSize size, const QList<QPair<QImage, QPoint>>& pictures, QColor ground)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(ground);
    QPainter painter(&canvas);
    // Drawn in list order, so later pictures cover earlier ones where they overlap.
    for (const auto& [image, at] : pictures)
        painter.drawImage(at, image);
    return canvas;
}

QImage rotated(const QImage& picture, double degrees)
{
    // transformed() enlarges the image to hold the turned rectangle, so the size grows for angles
    // other than multiples of 90°.
    QImage turned = picture.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    // The corners the turn uncovers are white paper, not transparent.
    QImage out(turned.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter(&out).drawImage(0, 0, turned);
    return out;
}

QImage scaled(const QImage& picture, double factor)
{
    // QSize times a double rounds each side: 300×200 at 0.5 becomes 150×100.
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage blurred(const QImage& picture, int strength)
{
    // Strength 3 on 300×200 shrinks to 100×67, since QSize division rounds; smoothing back up
    // spreads each edge over several pixels.
    const QImage small = picture.scaled(picture.size() / strength, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage lowContrast(const QImage& picture, int dark, int light)
{
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        uchar* row = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            row[x] = uchar(dark + (light - dark) * row[x] / 255);
    }
    return grey;
}

}  // namespace quillery::test
