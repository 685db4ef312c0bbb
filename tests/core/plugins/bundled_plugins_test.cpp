/*
 * Checks how plug-ins shipped with the program reach a user's plug-in folder.
 * ProvideBundledPlugins copies a shipped plug-in the user lacks or holds only an older copy of,
 * judged by file modification time. It leaves the user's settings file and any newer build of
 * theirs as they are, and names an unusable target folder in one message. ProvideShippedPlugins
 * fills a home folder's DLL/ only while that folder does not exist, so files the user later
 * removes are not brought back.
 */
#include "plugins/bundled_plugins.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

void setAge(const QString& path, int secondsAgo)
{
    // Opened read-write, as setting a file time needs an open file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
}

TEST(BundledPlugins, ShippedFilesReachTheUsersFolderWithoutTouchingTheirSettings)
{
    QTemporaryDir dir;
    const QString shipped = dir.filePath("bin/DLL/");
    const QString user = dir.filePath("home/DLL/");
    QDir().mkpath(shipped);
    QDir().mkpath(user);
    writeFile(shipped + "lookup.so", "new plug-in");
    writeFile(shipped + "lookup.ini", "[Base]\nUrl=https://shipped/\n");
    writeFile(shipped + "search.so", "search plug-in");
    writeFile(user + "lookup.ini", "[Base]\nUrl=http://127.0.0.1:1/\n");
    writeFile(user + "search.so", "user's own newer build");
    // The shipped copy is an hour old, so the user's own build counts as newer and stays.
    setAge(shipped + "search.so", 3600);
    RecordingMessages messages;

    ProvideBundledPlugins(shipped, user, messages);

    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(readFile(user + "lookup.so"), QByteArray("new plug-in"));
    EXPECT_EQ(readFile(user + "lookup.ini"), QByteArray("[Base]\nUrl=http://127.0.0.1:1/\n")) << "settings kept";
    EXPECT_EQ(readFile(user + "search.so"), QByteArray("user's own newer build"));

    // A newer shipped plug-in replaces the copy of an older one.
    setAge(user + "lookup.so", 7200);
    writeFile(shipped + "lookup.so", "upgraded plug-in");
    ProvideBundledPlugins(shipped, user, messages);
    EXPECT_EQ(readFile(user + "lookup.so"), QByteArray("upgraded plug-in"));
}

TEST(BundledPlugins, SameFolderOrUnwritableFolderIsHandled)
{
    QTemporaryDir dir;
    const QString shipped = dir.filePath("DLL/");
    QDir().mkpath(shipped);
    writeFile(shipped + "lookup.so", "plug-in");
    RecordingMessages messages;
    // The same folder given without the trailing slash is not copied onto itself and nothing is
    // reported.
    ProvideBundledPlugins(shipped, dir.filePath("DLL"), messages);
    EXPECT_TRUE(messages.messages.isEmpty());

    // A file where a folder is needed makes the target impossible to create; the one message names
    // the target path.
    writeFile(dir.filePath("blocker"), "a file where the folder should be");
    ProvideBundledPlugins(shipped, dir.filePath("blocker/DLL/"), messages);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(dir.filePath("blocker/DLL/"))) << messages.texts().first().toStdString();
}

TEST(BundledPlugins, AFolderOfItsOwnGetsTheShippedPluginsWhileItHasNoPluginFolder)
{
    // The build tree is a portable copy whose DLL/ holds the shipped plug-ins.
    const QString buildTree = QFileInfo(QStringLiteral(QUILLERY_SHIPPED_PLUGIN_DIR)).path();
    QTemporaryDir home;
    // The home folder points at a temporary folder only while env lives.
    const ScopedEnv env("QUILLERY_HOME", home.path());
    const QString dll = home.filePath("DLL/");
    RecordingMessages messages;
    ProvideShippedPlugins(buildTree, dll, messages);
    EXPECT_TRUE(messages.messages.isEmpty());
    // The shipped plug-ins are given as a comma-separated list of names.
    for (const QString& name : QStringLiteral(QUILLERY_SHIPPED_PLUGINS).split(u','))
        EXPECT_TRUE(QFileInfo::exists(dll + name + ".so")) << name.toStdString();

    // Once it has a DLL/, what is in it is the user's choice.
    for (const QString& file : QDir(dll).entryList(QDir::Files))
        QFile::remove(dll + file);
    ProvideShippedPlugins(buildTree, dll, messages);
    EXPECT_TRUE(QDir(dll).isEmpty());
}

}  // namespace
