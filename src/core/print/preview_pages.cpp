/*
 * Computes the print preview's layout: how many strips each print line is cut into, the rows those
 * strips give, how many rows fit on a page, and the page count.
 */
#include "print/preview_pages.h"

#include "print/print_lines.h"

#include <cmath>

namespace quillery {

int stripsPerLine(int tableWidth, int imageWidth)
{
    if (imageWidth <= 0)
        return 1;
    // nearbyint rounds halves to even in the default rounding mode.
    const double strips = std::nearbyint(double(tableWidth) / imageWidth + 0.5);
    return strips < 1 ? 1 : int(strips);
}

QStringList previewRows(const QStringList& printLines, const PreviewMetrics& metrics)
{
    const int strips = stripsPerLine(metrics.tableWidth, metrics.imageWidth);
    if (strips <= 1 || metrics.charWidth <= 0)
        return printLines;
    const int perStrip = qMax(1, metrics.imageWidth / metrics.charWidth);
    QStringList rows;
    rows.reserve(printLines.size() * strips);
    for (const QString& line : printLines) {
        QString rest = line;
        for (int s = 0; s < strips; ++s) {
            // Once a line is used up, the remaining strips are empty rows, so every line gives
            // exactly `strips` rows.
            QStringList parts = splitByWidth(rest, perStrip);
            rows.append(parts[0]);
            rest = parts[1];
        }
    }
    return rows;
}

int rowsPerPage(const PreviewMetrics& metrics)
{
    const int room = metrics.imageHeight - metrics.lineHeight;
    if (metrics.lineStep <= 0 || room <= 0)
        return 1;
    // Rows start at 0, step, 2 step, ... while the start lies above `room`.
    return qMax(1, (room + metrics.lineStep - 1) / metrics.lineStep);
}

int pageCount(int rows, int perPage)
{
    if (rows <= 0 || perPage <= 0)
        return 1;
    return (rows + perPage - 1) / perPage;
}

}  // namespace quillery
