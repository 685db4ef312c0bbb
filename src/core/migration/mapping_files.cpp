/*
 * Reads and writes column mappings as JSON objects from header text to a target id, turned to and
 * from targets by targetId and targetFromId. A single mapping file holds one such object. The
 * saved-mappings file holds one object per mapping name. saveNamedMapping reads the whole saved
 * file, replaces one entry and writes it all back with an atomic write.
 */
#include "migration/mapping_files.h"

#include "io/file_error.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillery {
namespace {

QJsonObject toJson(const NamedColumns& columns)
{
    QJsonObject o;
    // A header given twice keeps only its last target, and QJsonObject orders its keys by text, so
    // the file does not keep the column order.
    for (const auto& [header, target] : columns)
        o.insert(header, targetId(target));
    return o;
}

bool fromJson(const QJsonObject& o, NamedColumns* columns, QString* error)
{
    NamedColumns out;
    for (auto it = o.begin(); it != o.end(); ++it) {
        // A value that is not a string, such as the number 2 instead of "2", is refused like an
        // unknown id.
        const std::optional<int> target = it.value().isString() ? targetFromId(it.value().toString()) : std::nullopt;
        if (!target) {
            *error = QStringLiteral("列「%1」の行き先が項目番号・skip・authors・other-authors のどれでもありません。")
                         .arg(it.key());
            return false;
        }
        out.append({it.key(), *target});
    }
    *columns = std::move(out);
    // *columns is assigned only after every entry has been read, so a failed decode leaves it as
    // it was.
    return true;
}

std::optional<QJsonObject> parseObject(const QByteArray& bytes, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("JSON のオブジェクトとして読めません（%1）。").arg(parseError.errorString());
        return std::nullopt;
    }
    return doc.object();
}

}  // namespace

QByteArray encodeMappingFile(const NamedColumns& columns)
{
    return QJsonDocument(toJson(columns)).toJson(QJsonDocument::Indented);
}

bool decodeMappingFile(const QByteArray& bytes, NamedColumns* columns, QString* error)
{
    const std::optional<QJsonObject> o = parseObject(bytes, error);
    // `error` is written on failure and must point to a string.
    return o && fromJson(*o, columns, error);
}

bool readMappingFile(const QString& path, NamedColumns* columns, QString* error)
{
    bool exists = false;
    QString reason;
    const QByteArray bytes = readWholeFile(path, &exists, &reason);
    // A missing file is reported with its path alone; read errors and decode errors go through
    // fileFailureMessage with their reason.
    if (!exists) {
        *error = QStringLiteral("ファイルが見つかりません。\r\n") + path;
        return false;
    }
    if (reason.isEmpty() && decodeMappingFile(bytes, columns, &reason))
        return true;
    *error = fileFailureMessage(QStringLiteral("列の対応のファイルを読み込めませんでした。"), path, reason);
    return false;
}

QString savedMappingsPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("ImportMapping.json"));
}

QMap<QString, NamedColumns> readSavedMappings(const QString& path, QString* error)
{
    QMap<QString, NamedColumns> mappings;
    bool exists = false;
    QString reason;
    const QByteArray bytes = readWholeFile(path, &exists, &reason);
    // A missing file is not an error: it simply holds no mappings.
    if (!exists)
        return mappings;
    std::optional<QJsonObject> all;
    if (reason.isEmpty())
        all = parseObject(bytes, &reason);
    if (all) {
        for (auto it = all->begin(); it != all->end(); ++it) {
            NamedColumns columns;
            // A broken entry is left out while the others still load. `reason` keeps the message
            // of the last broken entry, and that sets *error.
            if (it.value().isObject() && fromJson(it.value().toObject(), &columns, &reason))
                mappings.insert(it.key(), columns);
        }
    }
    if (!reason.isEmpty() && error)
        *error = fileFailureMessage(QStringLiteral("保存した列の対応を読み込めませんでした。"), path, reason);
    return mappings;
}

WriteResult saveNamedMapping(const QString& path, const QString& name, const NamedColumns& columns)
{
    QString broken;
    QMap<QString, NamedColumns> mappings = readSavedMappings(path, &broken);
    // A file that could not be read is left for the user, not written over.
    if (!broken.isEmpty())
        return WriteResult{false, broken};
    // The trimmed name replaces any mapping already saved under the same name.
    mappings.insert(name.trimmed(), columns);
    QJsonObject all;
    for (auto it = mappings.begin(); it != mappings.end(); ++it)
        all.insert(it.key(), toJson(it.value()));
    return writeFileAtomically(path, QJsonDocument(all).toJson(QJsonDocument::Indented));
}

}  // namespace quillery
