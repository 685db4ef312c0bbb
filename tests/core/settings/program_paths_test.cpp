/*
 * Tests ProgramPaths, which finds the program folder from the executable's folder and the
 * environment, and the fixed names derived from a program folder or a data folder. QUILLERY_HOME
 * takes precedence. Otherwise a folder holding the portable marker file is used itself. Failing
 * both, the quillery folder under the XDG data home is used, which defaults to ~/.local/share.
 * Every folder path ends in a slash.
 */
#include "settings/program_location.h"
#include "settings/program_paths.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using quillery::test::ScopedEnv;
using quillery::test::writeFile;

TEST(ProgramPaths, QuilleryHomeOverridesTheExecutableFolder)
{
    QTemporaryDir home, exe;
    const ScopedEnv env("QUILLERY_HOME", home.path());
    // Whatever the executable folder, the home path is used, with a slash added.
    EXPECT_EQ(ProgramPaths::locateProgramFolder(exe.path()), home.path() + u'/');
}

TEST(ProgramPaths, PortableCopyKeepsItsFilesBesideTheExecutableAnInstalledOneInTheDataHome)
{
    QTemporaryDir root, data;
    // An empty QUILLERY_HOME is treated as unset here, so the other rules decide.
    const ScopedEnv noHome("QUILLERY_HOME", QString());
    const ScopedEnv xdg("XDG_DATA_HOME", data.path());
    const QString portable = root.filePath(QStringLiteral("portable"));
    const QString installed = root.filePath(QStringLiteral("prefix/bin"));  // writable, as a prefix in the home is
    QDir().mkpath(portable);
    QDir().mkpath(installed);
    // The marker file's presence alone, even with no content, makes the folder portable.
    writeFile(portable + u'/' + QLatin1String(kPortableMarker), "");
    const QString dataHome = data.path() + QStringLiteral("/quillery/");
    struct Case {
        QString executableFolder, programFolder, shippedPlugins;
    };
    // A portable copy keeps DLL/ beside the executable. Otherwise plugins come from
    // lib/quillery/DLL/ under the executable folder's parent: prefix/bin gives
    // prefix/lib/quillery/DLL/. A folder that does not exist, such as gone, is not portable and
    // maps the same way.
    const Case cases[] = {
        {portable, portable + u'/', portable + QStringLiteral("/DLL/")},
        {installed, dataHome, root.filePath(QStringLiteral("prefix/lib/quillery/DLL/"))},
        {root.filePath(QStringLiteral("gone")), dataHome, root.filePath(QStringLiteral("lib/quillery/DLL/"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramPaths::locateProgramFolder(c.executableFolder), c.programFolder) << c.executableFolder.toStdString();
        EXPECT_EQ(shippedPluginFolder(c.executableFolder), c.shippedPlugins) << c.executableFolder.toStdString();
    }

    // Without XDG_DATA_HOME (or with a relative one, which is invalid) the
    // data home is ~/.local/share.
    const ScopedEnv relative("XDG_DATA_HOME", QStringLiteral("relative/share"));
    // A relative XDG_DATA_HOME is ignored, and the home folder's .local/share is used.
    EXPECT_EQ(ProgramPaths::locateProgramFolder(installed), QDir::homePath() + QStringLiteral("/.local/share/quillery/"));
}

TEST(ProgramPaths, DerivedPathsAndFolderCreation)
{
    QTemporaryDir root;
    // The given folder lacks a trailing slash; every derived path adds one, and the settings and
    // caches sit under temp/.
    const ProgramPaths p = ProgramPaths::forProgramFolder(root.filePath(QStringLiteral("q")));
    const QString f = root.filePath(QStringLiteral("q/"));
    EXPECT_EQ(p.programFolder, f);
    EXPECT_EQ(p.pluginFolder, f + "DLL/");
    EXPECT_EQ(p.dataFolderList, f + "DirList.dat");
    EXPECT_EQ(p.imageCacheFolder, f + "ImageCache/");
    EXPECT_EQ(p.readmeFolder, f + "readme/");
    EXPECT_EQ(p.tempFolder, f + "temp/");
    EXPECT_EQ(p.programSettings, f + "temp/Setting.ini");
    EXPECT_EQ(p.exchangeFile, f + "temp/Temp.dat");
    EXPECT_EQ(p.placeholderImage, f + "temp/noimage.jpg");
    EXPECT_EQ(p.detailThumbnailCache, f + "temp/D.dat");
    EXPECT_EQ(p.findThumbnailCache, f + "temp/F.dat");

    QString error;
    // The folders are created, including temp/, and error receives the reason if creation fails. A
    // second call on existing folders still succeeds.
    ASSERT_TRUE(createProgramFolders(p, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(p.tempFolder).isDir());
    ASSERT_TRUE(createProgramFolders(p, &error));  // already there
}

TEST(ProgramPaths, DataFolderFiles)
{
    const DataFolderPaths d = DataFolderPaths::forFolder(QStringLiteral("/books/main"));
    EXPECT_EQ(d.folder, QStringLiteral("/books/main/"));
    EXPECT_EQ(d.collection, QStringLiteral("/books/main/BaseData.dat"));
    EXPECT_EQ(d.categories, QStringLiteral("/books/main/Kategorie.dat"));
    EXPECT_EQ(d.pluginOrder, QStringLiteral("/books/main/DownloadDll.dat"));
    EXPECT_EQ(d.userCategories, QStringLiteral("/books/main/UK.dat"));
    EXPECT_EQ(d.userCategoryNumbers, QStringLiteral("/books/main/UKNO.dat"));
    EXPECT_EQ(d.undoSnapshot, QStringLiteral("/books/main/Undo.dat"));
    // Lists the seven ini files of the data folder in the order checked here.
    EXPECT_EQ(d.settingsFilesToPrepare(),
              QStringList({"/books/main/Setting.ini", "/books/main/ItemName.ini", "/books/main/ItemListSet.ini",
                           "/books/main/ItemDownload.ini", "/books/main/Code0.ini", "/books/main/Code1.ini",
                           "/books/main/Code2.ini"}));
}
