#pragma once
// A Google Books volumes answer as a volume of the collection: what the
// service has (titles, authors, publisher, date, pages, description,
// language, thumbnail, ISBN). It has no readings, and none is made up.

#include "record_mapping.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillery::plugins {

// The fields of the first volume of `answer` whose ISBN-10 or ISBN-13 is
// the book `isbn`; nothing for an answer without one, or a malformed one.
std::optional<RecordFields> googleBooksRecord(const QByteArray& answer, const QString& isbn);

// Its collection line.
std::optional<QString> googleBooksRecordLine(const QByteArray& answer, const QString& isbn);

}  // namespace quillery::plugins
