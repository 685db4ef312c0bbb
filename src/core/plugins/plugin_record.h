#pragma once
// The one door through which a record written by a plug-in enters the
// program. A plug-in writes volumes in the collection line format; one that
// forgets to quote a field holding a blank or a comma, or leaves one out,
// writes a line whose values sit in the wrong columns. Such a line is
// refused here, with its reason, for the code it answered: it is never read
// as a row whose title is the author, and never written on to a file the
// collection loads.

#include "collection/record.h"

#include <QString>
#include <QStringView>

namespace quillery {

struct PluginRecord {
    enum class Kind {
        Nothing,  // no text: the plug-in found nothing
        Record,   // a volume
        Refused,  // not a volume: see reason
    };
    Kind kind = Kind::Nothing;
    TBase record;    // Record: the volume (BRNO 0)
    QString line;    // Record: the volume as the collection writes its line,
                     // names and readings in their one form
    QString reason;  // Refused: why, for the user
};

// Checks one record's text as the plug-in wrote it (one line, no line
// break). A record line has from 68 fields (the stored items) to 71 (the
// program's own lines end with three empty ones); anything else is refused.
PluginRecord checkPluginRecord(QStringView text);

// "<code>: <reason>" lines for a message naming what was refused, cut to
// `most` entries with a count of the rest.
QString refusedRecordsText(const QStringList& entries, int most = 10);

}  // namespace quillery
