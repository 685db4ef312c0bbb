/*
 * Works out where the program keeps its files. locateProgramFolder picks the folder: QUILLERY_HOME
 * first, then the executable's folder for a portable copy, then the user data home.
 * forProgramFolder derives fixed paths below that folder, with the settings and caches inside
 * temp/. createProgramFolders makes the two folders that must exist. DataFolderPaths derives the
 * file paths of one data folder in the same way.
 */
#include "settings/program_paths.h"

#include "settings/program_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quillery {
namespace {

QString userDataHome()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory
    // rules require.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty or relative value falls back to ~/.local/share through QDir::homePath.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

bool makeFolder(const QString& folder, QString* error)
{
    // An existing folder counts as success; mkpath also creates any missing parent folders.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    if (error)
        *error = QStringLiteral("フォルダを作成できませんでした。\r\n%1").arg(folder);
    return false;
}

}  // namespace

QString withTrailingSlash(const QString& folder)
{
    // Appends only when the slash is missing, so applying it twice is harmless. For example,
    // "/a/b" becomes "/a/b/" and "/a/b/" is unchanged, while an empty string becomes "/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

ProgramPaths ProgramPaths::forProgramFolder(const QString& programFolder)
{
    ProgramPaths p;
    // Every path below is built by plain concatenation onto this folder, which relies on the
    // trailing slash.
    p.programFolder = withTrailingSlash(programFolder);
    p.pluginFolder = p.programFolder + QStringLiteral("DLL/");
    p.dataFolderList = p.programFolder + QStringLiteral("DirList.dat");
    p.imageCacheFolder = p.programFolder + QStringLiteral("ImageCache/");
    p.readmeFolder = p.programFolder + QStringLiteral("readme/");
    p.tempFolder = p.programFolder + QStringLiteral("temp/");
    // Setting.ini sits inside temp/, so the temp folder must exist before this file can be saved.
    p.programSettings = p.tempFolder + QStringLiteral("Setting.ini");
    p.exchangeFile = p.tempFolder + QStringLiteral("Temp.dat");
    p.placeholderImage = p.tempFolder + QStringLiteral("noimage.jpg");
    p.detailThumbnailCache = p.tempFolder + QStringLiteral("D.dat");
    p.findThumbnailCache = p.tempFolder + QStringLiteral("F.dat");
    p.entryThumbnailCache = p.tempFolder + QStringLiteral("E.dat");
    return p;
}

QString ProgramPaths::locateProgramFolder(const QString& executableFolder)
{
    const QString home = qEnvironmentVariable("QUILLERY_HOME");
    // A relative value is resolved against the current directory and cleaned. For example,
    // QUILLERY_HOME=data run from /home/u gives /home/u/data/.
    if (!home.isEmpty())
        return withTrailingSlash(QDir::cleanPath(QDir(home).absolutePath()));
    if (isPortableCopy(executableFolder))
        return withTrailingSlash(QDir::cleanPath(QDir(executableFolder).absolutePath()));
    // userDataHome carries no trailing slash, so "/quillery" is joined with its own separator.
    return withTrailingSlash(userDataHome() + QStringLiteral("/quillery"));
}

ProgramPaths ProgramPaths::forRunningProgram()
{
    return forProgramFolder(locateProgramFolder(QCoreApplication::applicationDirPath()));
}

bool createProgramFolders(const ProgramPaths& paths, QString* error)
{
    return makeFolder(paths.programFolder, error) && makeFolder(paths.tempFolder, error);
}

DataFolderPaths DataFolderPaths::forFolder(const QString& dataFolder)
{
    DataFolderPaths p;
    p.folder = withTrailingSlash(dataFolder);
    p.collection = p.folder + QStringLiteral("BaseData.dat");
    p.categories = p.folder + QStringLiteral("Kategorie.dat");
    p.settings = p.folder + QStringLiteral("Setting.ini");
    p.itemNames = p.folder + QStringLiteral("ItemName.ini");
    p.itemListSettings = p.folder + QStringLiteral("ItemListSet.ini");
    p.itemDownload = p.folder + QStringLiteral("ItemDownload.ini");
    p.pluginOrder = p.folder + QStringLiteral("DownloadDll.dat");
    // i runs from 0 to 2, giving Code0.ini, Code1.ini and Code2.ini.
    for (int i = 0; i < 3; ++i)
        p.codeTables[i] = p.folder + QStringLiteral("Code%1.ini").arg(i);
    p.userCategories = p.folder + QStringLiteral("UK.dat");
    p.userCategoryNumbers = p.folder + QStringLiteral("UKNO.dat");
    p.undoSnapshot = p.folder + QStringLiteral("Undo.dat");
    return p;
}

QStringList DataFolderPaths::settingsFilesToPrepare() const
{
    return {settings, itemNames, itemListSettings, itemDownload, codeTables[0], codeTables[1], codeTables[2]};
}

}  // namespace quillery
