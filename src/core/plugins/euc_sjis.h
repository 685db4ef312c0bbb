#pragma once
// EUC-JP to Shift_JIS by the byte rule old plug-ins rely on: single bytes up
// to 0x80 and 0xFF stay, 0x8E introduces a half-width katakana byte, and
// every other byte leads a two-byte JIS X 0208 character that is moved
// arithmetically into the Shift_JIS rows.

#include <QByteArray>
#include <QString>

namespace quillery {

QByteArray eucJpToShiftJis(QByteArrayView euc);

// Converts the file in place (replaced atomically); a missing file is left
// alone. False with *error set when it could not be written.
bool convertFileEucToSjis(const QString& path, QString* error = nullptr);

}  // namespace quillery
