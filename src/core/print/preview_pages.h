#pragma once
// How the print preview lays the table's lines onto pages: a line wider than
// the page image is shown as consecutive strips, each strip one line step;
// a page ends where the next step would reach its last line height.

#include <QStringList>

namespace quillery {

struct PreviewMetrics {
    int imageWidth = 0;   // the page image, in pixels
    int imageHeight = 0;
    int lineStep = 0;     // pixels from one shown line to the next
    int lineHeight = 0;   // the height of the font's text
    int charWidth = 0;    // pixels of one half-width character
    int tableWidth = 0;   // pixels of the widest line as drawn (the separator)
};

// The number of strips per line: the table's width over the image width plus
// one half, rounded to the nearest with halves to even (never below 1).
int stripsPerLine(int tableWidth, int imageWidth);

// The shown lines of the preview: each print line whole, or, with more than
// one strip per line, cut into strips of the characters that fit the image.
QStringList previewRows(const QStringList& printLines, const PreviewMetrics& metrics);

// The shown rows of one page: a new page begins when the next step would
// start at or below the image height minus one line height. At least 1.
int rowsPerPage(const PreviewMetrics& metrics);

// Pages for `rows` shown rows (1 for none).
int pageCount(int rows, int perPage);

}  // namespace quillery
