/*
 * Copies files compiled into the program out to disk. Both entry points share writeResource, which
 * creates the target's folder and then writes through writeFileAtomically; one skips any existing
 * file, the other skips a file whose bytes already match.
 */
#include "app/bundled_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillery::gui {
namespace {

WriteResult writeResource(const QString& resource, const QString& path)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly))
        return {false, source.errorString()};
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, source.readAll());
}

}  // namespace

WriteResult writeBundledFileIfMissing(const QString& resource, const QString& path)
{
    if (QFileInfo::exists(path))
        return {true, {}};
    return writeResource(resource, path);
}

WriteResult writeBundledFileIfChanged(const QString& resource, const QString& path)
{
    QFile source(resource);
    // A resource that cannot be opened falls through to writeResource, which reports its error
    // string.
    if (source.open(QIODevice::ReadOnly) && readWholeFile(path) == source.readAll())
        return {true, {}};
    return writeResource(resource, path);
}

}  // namespace quillery::gui
