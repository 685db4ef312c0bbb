#pragma once
// The pocket catalogue's answers as JSON. Values go out as plain strings,
// as stored: the page sets them as text, never as markup.

#include "collection/record.h"
#include "pocket/pocket_queries.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace quillery {

// Whether record `record` has a cover the server can send.
using HasCover = std::function<bool(int record)>;

// {"record", "title", "volume", "author", "publisher", "published",
//  "purchase", "read", "code", "series", "cover": "/cover/N" or null}
QJsonObject pocketVolumeJson(const TBase& volume, int record, bool hasCover);

QJsonArray pocketVolumesJson(const RecordTable& table, const std::vector<int>& records, const HasCover& hasCover);
QJsonArray pocketVolumesJson(const RecordTable& table, const QList<int>& records, const HasCover& hasCover);

QJsonObject pocketSearchJson(const RecordTable& table, const QString& query, const PocketSearchResult& found,
                             const HasCover& hasCover);
// One code's answer, as /api/owned gives it and /api/scan lists it.
QJsonObject pocketOwnedJson(const RecordTable& table, const PocketOwnedResult& owned, const HasCover& hasCover);
QJsonObject pocketSeriesJson(const RecordTable& table, const QString& title, const PocketSeriesResult& series,
                             const HasCover& hasCover);
QJsonObject pocketErrorJson(const QString& message);

}  // namespace quillery
