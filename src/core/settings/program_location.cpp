#include "settings/program_location.h"

#include "settings/program_paths.h"

#include <QDir>
#include <QFileInfo>

namespace quillery {

bool isPortableCopy(const QString& executableFolder)
{
    return QFileInfo(QDir(executableFolder).filePath(QLatin1String(kPortableMarker))).isFile();
}

QString shippedPluginFolder(const QString& executableFolder)
{
    const QDir exe(executableFolder);
    if (isPortableCopy(executableFolder))
        return withTrailingSlash(QDir::cleanPath(exe.absoluteFilePath(QStringLiteral("DLL"))));
    // Set by the build from the install layout; the path is relative so that
    // the whole installation can move to another prefix.
    return withTrailingSlash(QDir::cleanPath(exe.absoluteFilePath(QStringLiteral(QUILLERY_PLUGINS_FROM_BINDIR))));
}

}  // namespace quillery
