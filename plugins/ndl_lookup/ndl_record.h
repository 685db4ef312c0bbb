#pragma once
// The National Diet Library's bibliographic records (the "dcndl" RDF schema
// of its SRU interface) as volumes of the collection. An SRU answer carries
// each record either as XML inside recordData or, packed as a string, as
// escaped text that is read a second time; both are understood.

#include "record_mapping.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quillery::plugins {

// Every bibliographic record of an SRU answer, mapped, in answer order.
// Nothing for a malformed or cut-off answer: a record is never made from
// half an answer. `thumbnailBase` is the service address the cover address
// of an ISBN-13 is built on ("<base>/thumbnail/<ISBN-13>.jpg").
QList<RecordFields> ndlRecords(const QByteArray& answer, const QString& thumbnailBase);

// The collection line of the first record of `answer` about `isbn` (ISBN-10
// and ISBN-13 of one book are the same book); records about other books
// are passed over.
std::optional<QString> ndlRecordLine(const QByteArray& answer, const QString& isbn, const QString& thumbnailBase);

}  // namespace quillery::plugins
