/*
 * Copies the plug-ins shipped beside the program into the user's plug-in folder.
 * ProvideBundledPluginsForRunningProgram and ProvideShippedPlugins resolve the shipped folder, and
 * ProvideBundledPlugins does the copying. A file is copied when it is missing, or when the shipped
 * copy is newer, except for .ini files, which are copied only when missing. Each copy goes through
 * the atomic writer and then takes the shipped permissions. Failures are reported per file, and
 * the remaining files are still tried.
 */
#include "plugins/bundled_plugins.h"

#include "io/atomic_file.h"
#include "io/file_error.h"
#include "settings/program_location.h"

#include <QCoreApplication>
#include <cerrno>
#include <QDir>
#include <QFileInfo>

namespace quillery {
namespace {

// Files ending in .ini, compared without regard to case.
bool isCompanionSettings(const QFileInfo& file) { return file.suffix().compare(u"ini", Qt::CaseInsensitive) == 0; }

bool needsCopy(const QFileInfo& shipped, const QFileInfo& installed)
{
    if (!installed.exists())
        return true;
    // An installed .ini is never replaced, so edits to it survive updates. Other files are
    // replaced only when the shipped one has a later modification time.
    return !isCompanionSettings(shipped) && installed.lastModified() < shipped.lastModified();
}

// Through the atomic writer, so a plug-in is never loaded half copied; the
// copy keeps the shipped file's permissions.
bool copyPluginFile(const QFileInfo& shipped, const QString& target, QString& reason)
{
    bool exists = false;
    const QByteArray bytes = readWholeFile(shipped.absoluteFilePath(), &exists, &reason);
    if (!reason.isEmpty())
        return false;
    const WriteResult written = writeFileAtomically(target, bytes);
    if (!written) {
        reason = written.error;
        return false;
    }
    // The permissions are copied because the atomic writer creates a new file.
    QFile::setPermissions(target, shipped.permissions());
    return true;
}

}  // namespace

void ProvideShippedPlugins(const QString& executableFolder, const QString& pluginFolder, UserMessages& messages)
{
    // Nothing is copied when the QUILLERY_HOME environment variable is set and the plug-in folder
    // already exists.
    if (!qEnvironmentVariableIsEmpty("QUILLERY_HOME") && QFileInfo::exists(pluginFolder))
        return;
    ProvideBundledPlugins(shippedPluginFolder(executableFolder), pluginFolder, messages);
}

void ProvideBundledPluginsForRunningProgram(const QString& pluginFolder, UserMessages& messages)
{
    ProvideShippedPlugins(QCoreApplication::applicationDirPath(), pluginFolder, messages);
}

void ProvideBundledPlugins(const QString& bundledFolder, const QString& pluginFolder, UserMessages& messages)
{
    const QDir shipped(bundledFolder);
    // Comparing canonical paths keeps a folder from being copied onto itself when both names reach
    // the same place.
    if (!shipped.exists() || QFileInfo(bundledFolder).canonicalFilePath() == QFileInfo(pluginFolder).canonicalFilePath())
        return;
    const QFileInfoList files = shipped.entryInfoList(QDir::Files);
    if (files.isEmpty())
        return;
    if (!QDir().mkpath(pluginFolder)) {
        messages.error(fileFailureMessage(QStringLiteral("プラグインのフォルダを作成できませんでした。"), pluginFolder,
                                          fileErrorReason(errno, FileAction::Write)));
        return;
    }
    for (const QFileInfo& file : files) {
        const QString target = QDir(pluginFolder).filePath(file.fileName());
        QString reason;
        // needsCopy is checked first, so files already up to date are not read at all.
        if (needsCopy(file, QFileInfo(target)) && !copyPluginFile(file, target, reason))
            messages.error(fileFailureMessage(QStringLiteral("プラグインをコピーできませんでした。"), target, reason));
    }
}

}  // namespace quillery
