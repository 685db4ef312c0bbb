#pragma once
// What a picture's bar codes give the code field and the bulk code list. A
// Japanese book's back cover carries two bar codes one above the other: the
// ISBN and a second code, "192" + classification code + price + check
// digit. The second one is no product code of its own: it joins the ISBN
// printed beside it as one 26-character code, which the lookup splits again
// (the classification code and the price fill the form's empty fields).

#include "scan/barcode_reader.h"

namespace quillery {

struct ScannedCode {
    QString code;   // ISBN + second code (26 characters), or the code read
    QString addOn;  // the add-on printed beside it, if any
    QString format;
};

// The codes of one picture, each once, from the top of the picture down. A
// second code joins the nearest ISBN within a bar code's length of it; one
// with no ISBN near it is left out.
QList<ScannedCode> bookCodes(const QList<DecodedSymbol>& symbols);

// The product a code stands for: a book's two codes stand for its ISBN.
QString productOf(const QString& scannedCode);

// readSymbols, then bookCodes.
QList<ScannedCode> scanPicture(const PixelView& picture);

}  // namespace quillery
