/*
 * Maps one start switch and its value to a request. "/i", in any case, asks for a bulk lookup with
 * the value unchanged. "/f", in any case, asks for a code search only when the value contains
 * "isbn=". Anything else gives kind None with no codes.
 */
#include "app/command_line_switches.h"

namespace quillery {

StartSwitch interpretStartSwitch(const QString& name, const QString& value)
{
    if (name.compare(QStringLiteral("/i"), Qt::CaseInsensitive) == 0)
        return {StartSwitchKind::BulkLookup, value};
    const QString marker = QStringLiteral("isbn=");
    if (name.compare(QStringLiteral("/f"), Qt::CaseInsensitive) == 0 && value.contains(marker)) {
        QString codes = value;
        // Only the marker is removed and the rest is kept: "isbn=111,isbn=222" becomes "111,222".
        codes.remove(marker, Qt::CaseSensitive);
        return {StartSwitchKind::CodeSearch, codes};
    }
    return {};
}

}  // namespace quillery
