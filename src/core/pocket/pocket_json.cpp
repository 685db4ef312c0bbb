/*
 * Turns the pocket catalogue's query results into the JSON objects the server answers with.
 * pocketVolumeJson builds one volume's object from a TBase. pocketVolumesJson runs it over a list
 * of record numbers, asking the HasCover callback once per record. The search, owned and series
 * builders wrap that array with the keys of their own answer, and an error is sent as a lone
 * "error" key.
 */
#include "pocket/pocket_json.h"

namespace quillery {
namespace {

QString text(const TBase& volume, int item)
{
    // Gives the item's stored text as a QString, so the JSON object holds a string of its own
    // rather than a view into the record.
    return volume.text(item).toString();
}

// "2020/05/**": the three parts as stored, or empty when none is filled.
QString storedDate(const TBase& volume, int yearItem)
{
    // The year, month and day are three items in a row that begin at yearItem, for example FirstY,
    // FirstY + 1 and FirstY + 2.
    const QStringView y = volume.text(yearItem), m = volume.text(yearItem + 1), d = volume.text(yearItem + 2);
    if (y.isEmpty() && m.isEmpty() && d.isEmpty())
        return {};
    // The parts are joined as stored, with no checks or padding: year "2020" with month and day
    // empty gives "2020//".
    return y.toString() + u'/' + m.toString() + u'/' + d.toString();
}

}  // namespace

QJsonObject pocketVolumeJson(const TBase& volume, int record, bool hasCover)
{
    // "published" is an empty string when no date part is filled, and "cover" is null unless
    // hasCover is set. Record 42 with a cover gives "/cover/42".
    return {
        {"record", record},
        {"title", text(volume, Item::Title)},
        {"volume", text(volume, Item::Volume)},
        {"author", text(volume, Item::Author1)},
        {"publisher", text(volume, Item::Publication)},
        {"published", storedDate(volume, Item::FirstY)},
        {"purchase", text(volume, Item::Purachase)},
        {"read", text(volume, Item::Read)},
        {"code", text(volume, Item::ISBN)},
        {"series", text(volume, Item::Series)},
        {"cover", hasCover ? QJsonValue(QStringLiteral("/cover/%1").arg(record)) : QJsonValue(QJsonValue::Null)},
    };
}

QJsonArray pocketVolumesJson(const RecordTable& table, const std::vector<int>& records, const HasCover& hasCover)
{
    QJsonArray out;
    // Each number in records must be a valid index of table. The array keeps the order of records.
    for (int r : records)
        out.append(pocketVolumeJson(table[size_t(r)], r, hasCover(r)));
    return out;
}

QJsonArray pocketVolumesJson(const RecordTable& table, const QList<int>& records, const HasCover& hasCover)
{
    // Copies the QList into a std::vector so that both kinds of list go through the same loop.
    return pocketVolumesJson(table, std::vector<int>(records.begin(), records.end()), hasCover);
}

QJsonObject pocketSearchJson(const RecordTable& table, const QString& query, const PocketSearchResult& found,
                             const HasCover& hasCover)
{
    // "total" counts every match, so it can be larger than the number of entries in "volumes".
    return {{"query", query}, {"total", qint64(found.total)}, {"volumes", pocketVolumesJson(table, found.records, hasCover)}};
}

QJsonObject pocketOwnedJson(const RecordTable& table, const PocketOwnedResult& owned, const HasCover& hasCover)
{
    // "valid" and "owned" are set separately: a code whose check digit fails is still looked up,
    // so it can be owned without being valid.
    return {{"code", owned.code},
            {"valid", owned.valid},
            {"owned", !owned.records.isEmpty()},
            {"volumes", pocketVolumesJson(table, owned.records, hasCover)}};
}

QJsonObject pocketSeriesJson(const RecordTable& table, const QString& title, const PocketSeriesResult& series,
                             const HasCover& hasCover)
{
    return {{"title", title},
            {"volumes", pocketVolumesJson(table, series.records, hasCover)},
            {"gaps", QJsonArray::fromStringList(series.gaps)}};
}

QJsonObject pocketErrorJson(const QString& message)
{
    return {{"error", message}};
}

}  // namespace quillery
