#pragma once
// Reading the bar codes of image files (the photos a user took of the backs
// of books), each with what it held or why it could not be read.

#include "scan/book_codes.h"

#include <QStringList>

namespace quillery {

struct PictureFileScan {
    QString file;
    QList<ScannedCode> codes;
    QString error;  // why the file could not be read as a picture; empty when it was
};

PictureFileScan scanPictureFile(const QString& path);

// The line the user reads for one file: its name and its codes, the reason
// it could not be read, or that no bar code was found.
QString describeFileScan(const PictureFileScan& scan);

// What the user reads when a picture held no bar code.
QString noBarcodeFound();

}  // namespace quillery
