#pragma once
// The printed result list: a plain text table for a fixed-pitch font. Widths
// are counted in CP932 bytes, so a full-width character takes two columns
// and a half-width one a single column, as they print.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillery {

struct PrintColumn {
    QString caption;
    int widthPixels = 0;  // the column's width on screen
};

struct PrintTable {
    QList<PrintColumn> columns;
    QList<QStringList> rows;  // the cell texts of each row, one per column
};

// The print width of a column shown `widthPixels` wide: one byte per 6 pixels.
int printWidth(int widthPixels);

// A cell in exactly `width` bytes: padded with blanks when shorter, kept when
// it fits, otherwise cut to width - 2 bytes and "…", or to width - 3 bytes
// and "… " where the cut would fall inside a double-byte character. Line
// breaks inside the cell print as blanks so that a row stays one line.
QString fitCell(QStringView cell, int width);

// The header (captions padded to their widths; a longer caption stays whole),
// the separator of "-" over the whole width, then one line per row. One blank
// stands between two columns, so that full cells never run together.
QStringList buildPrintLines(const PrintTable& table);

// The leading part of `line` that fits in `width` bytes without splitting a
// double-byte character, and the rest.
QStringList splitByWidth(QStringView line, int width);

}  // namespace quillery
