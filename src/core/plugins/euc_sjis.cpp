/*
 * Converts EUC-JP bytes to Shift_JIS and rewrites a file with the converted bytes.
 */
#include "plugins/euc_sjis.h"

#include "io/atomic_file.h"

#include <QFileInfo>

namespace quillery {

QByteArray eucJpToShiftJis(QByteArrayView euc)
{
    QByteArray out;
    out.reserve(euc.size());
    const qsizetype n = euc.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = uchar(euc[i]);
        if (b <= 0x80 || b == 0xFF) {
            out.append(char(b));
        } else if (b == 0x8E) {
            // A 0x8E that is the last byte is dropped.
            if (i + 1 < n)
                out.append(euc[++i]);  // half-width katakana keeps its byte
        } else if (i + 1 == n) {
            out.append(char(b));  // a lead byte cut off at the end stays as it is
        } else {
            const int j1 = b & 0x7F;
            const int j2 = uchar(euc[++i]) & 0x7F;
            // For example B0 A1 gives j1 0x30 and j2 0x21: lead (0x31 >> 1) + 0x70 = 0x88, and the
            // even j1 gives trail 0x21 + 0x7E = 0x9F.
            out.append(char(((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0)));
            if (j1 % 2 == 0)
                out.append(char(j2 + 0x7E));
            else
                out.append(char(j2 < 0x60 ? j2 + 0x1F : j2 + 0x20));
        }
    }
    return out;
}

bool convertFileEucToSjis(const QString& path, QString* error)
{
    bool exists = false;
    const QByteArray bytes = readWholeFile(path, &exists, error);
    // A missing path or a directory counts as success, with nothing written.
    if (!exists || !QFileInfo(path).isFile())
        return true;
    const WriteResult written = writeFileAtomically(path, eucJpToShiftJis(bytes));
    if (!written && error)
        *error = written.error;
    return bool(written);
}

}  // namespace quillery
