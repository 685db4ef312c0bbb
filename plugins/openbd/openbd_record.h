#pragma once
// One openBD entry (a JSON object of the /v1/get answer) as a volume of the
// collection: every field the service has, in the collection line format.

#include <QJsonObject>
#include <QString>
#include <optional>

namespace quillery::plugins {

// The entry of `answer` (the JSON array openBD returns) for `isbn` (ISBN-10
// and ISBN-13 of a book are the same book); nothing for "[null]", a
// malformed answer or another book.
std::optional<QJsonObject> findOpenBdEntry(const QByteArray& answer, const QString& isbn);

// The collection line of an entry.
QString openBdRecordLine(const QJsonObject& entry);

}  // namespace quillery::plugins
