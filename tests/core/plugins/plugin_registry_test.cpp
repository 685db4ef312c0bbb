/*
 * Scans a plug-in folder into a registry and calls plug-ins' worker functions, checked against the
 * built test plug-ins. Each test gets fresh temporary folders, copies plug-ins in under chosen
 * file names, and then inspects the registry entries, the messages recorded, and the "runs.log"
 * that probe plug-ins write into the data folder. Entry 0 is reserved for the host, and accepted
 * plug-ins are numbered from 1 in the order they are registered. Files that fail to load or to
 * describe themselves are reported and skipped, and the scan continues.
 */
#include "plugins/plugin_registry.h"
#include "plugin_test_support.h"

using namespace quillery;
using namespace quillery::test;

namespace {

// A new fixture per test, so every test starts with empty folders, an empty registry and no
// messages.
class PluginRegistryTest : public ::testing::Test {
protected:
    // Each scan hands the plug-ins the data folder and the exchange file, which the probe plug-ins
    // use to log their runs.
    void scan() { ScanPlugins(registry, folders.plugins, {folders.data, folders.exchange}, messages); }

    PluginFolders folders;
    PluginRegistry registry;
    RecordingMessages messages;
};

}  // namespace

TEST_F(PluginRegistryTest, MissingOrEmptyFolderGivesAnEmptyRegistry)
{
    // A folder that does not exist is not an error: the registry stays empty and no message is
    // recorded.
    ScanPlugins(registry, folders.root.filePath(QStringLiteral("nowhere/")), {folders.data, folders.exchange},
                messages);
    EXPECT_EQ(registry.count(), 0);
    scan();
    EXPECT_EQ(registry.count(), 0);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PluginRegistryTest, RegistersWhatThePluginReports)
{
    folders.install(QStringLiteral("probe_menu"), QStringLiteral("menu.so"));
    scan();
    ASSERT_EQ(registry.count(), 1);
    // The first registered plug-in is entry 1, and its DLLNO equals that index.
    const TDLLSet& e = registry.entry(1);
    EXPECT_EQ(e.DLLNO, 1);
    EXPECT_EQ(e.FilePath, QStringLiteral("menu.so"));
    EXPECT_EQ(e.FuncName, QStringLiteral("ProbeWorker"));
    EXPECT_EQ(e.ShowName, QStringLiteral("メニュー"));
    EXPECT_EQ(e.Author, QStringLiteral("Quillery tests"));
    EXPECT_EQ(e.Version, QStringLiteral("1.2"));
    // A menu plug-in reports start kind "0", and MK is set for it.
    EXPECT_EQ(e.Start, QStringLiteral("0"));
    EXPECT_TRUE(e.MK);
    EXPECT_TRUE(registry.entry(0).FilePath.isEmpty());  // reserved for the host
}

// A broken file and one without funcGetInfo between two start-up plug-ins:
// one message each, and each start-up plug-in runs exactly once.
TEST_F(PluginRegistryTest, FailuresAreReportedAndScanningGoesOn)
{
    // Files go in as a, b, c, d, a folder e and f.dll. Only a and d register, and d is numbered 2,
    // so numbering follows accepted files rather than file position. The .dll file is neither
    // registered nor reported.
    folders.install(QStringLiteral("probe_start1_a"), QStringLiteral("a.so"));
    folders.install(QStringLiteral("no_info"), QStringLiteral("b.so"));
    writeFile(folders.plugins + QStringLiteral("c.so"), "not a shared object");
    folders.install(QStringLiteral("probe_start1_b"), QStringLiteral("d.so"));
    QDir().mkpath(folders.plugins + QStringLiteral("e.so"));  // a folder is skipped
    folders.install(QStringLiteral("probe_menu"), QStringLiteral("f.dll"));  // not a plug-in name here
    scan();

    ASSERT_EQ(registry.count(), 2);
    EXPECT_EQ(registry.entry(1).FilePath, QStringLiteral("a.so"));
    EXPECT_EQ(registry.entry(2).FilePath, QStringLiteral("d.so"));
    EXPECT_EQ(registry.entry(2).DLLNO, 2);
    // One message per failure, in scan order: b (no info function) before c (not loadable).
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("関数情報を取得できません。\r\n")));
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("b.so")));
    EXPECT_TRUE(messages.messages[1].text.startsWith(QStringLiteral("DLLがありません。\r\n")));
    EXPECT_TRUE(messages.messages[1].text.contains(QStringLiteral("c.so")));
    // Start-up plug-ins are logged with an empty argument, once each per scan.
    EXPECT_EQ(folders.runs(), (QStringList{QStringLiteral("start-a|"), QStringLiteral("start-b|")}));
}

TEST_F(PluginRegistryTest, OnlyKindsOneAndTwoRunAtEachScan)
{
    folders.install(QStringLiteral("probe_menu"), QStringLiteral("k0.so"));
    folders.install(QStringLiteral("probe_start1_a"), QStringLiteral("k1.so"));
    folders.install(QStringLiteral("probe_start2"), QStringLiteral("k2.so"));
    folders.install(QStringLiteral("probe_lookup"), QStringLiteral("k3.so"));
    folders.install(QStringLiteral("probe_odd_kind"), QStringLiteral("k9.so"));
    scan();
    scan();
    // The second scan leaves the count at five, so a rescan does not append duplicate entries.
    EXPECT_EQ(registry.count(), 5);
    // Two log lines per scan, in scan order; the menu, lookup and odd-kind plug-ins add none.
    EXPECT_EQ(folders.runs(), (QStringList{QStringLiteral("start-a|"), QStringLiteral("start-menu|"),
                                           QStringLiteral("start-a|"), QStringLiteral("start-menu|")}));
}

TEST_F(PluginRegistryTest, FullDescriptionBuffersAreTakenWhole)
{
    folders.install(QStringLiteral("full_buffer"), QStringLiteral("full.so"));
    scan();
    ASSERT_EQ(registry.count(), 1);
    // Descriptions that fill their buffer (254 characters here) come through whole.
    EXPECT_EQ(registry.entry(1).FuncName, QString(254, u'b'));
    EXPECT_EQ(registry.entry(1).Start, QString(254, u'f'));
}

TEST_F(PluginRegistryTest, RunPluginWorkerHandsOverFolderExchangeFileAndArgument)
{
    folders.install(QStringLiteral("probe_menu"), QStringLiteral("menu.so"));
    QString folderWithoutSlash = folders.data;
    // Drops the trailing slash to check that a data folder given without one still reaches the
    // plug-in correctly.
    folderWithoutSlash.chop(1);
    EXPECT_TRUE(RunPluginWorker(folders.plugins + QStringLiteral("menu.so"), QStringLiteral("ProbeWorker"),
                                QStringLiteral("9784062630863"), {folderWithoutSlash, folders.exchange}, messages));
    // The log line shows the plug-in's name and the argument it was given.
    EXPECT_EQ(folders.runs(), QStringList{QStringLiteral("メニュー|9784062630863")});
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PluginRegistryTest, RunPluginWorkerFailures)
{
    folders.install(QStringLiteral("probe_menu"), QStringLiteral("menu.so"));
    const PluginCallContext context{folders.data, folders.exchange};
    // A missing file and a missing function both return false, record one message each, and run
    // nothing.
    EXPECT_FALSE(RunPluginWorker(folders.plugins + QStringLiteral("gone.so"), QStringLiteral("ProbeWorker"),
                                 QString(), context, messages));
    EXPECT_FALSE(RunPluginWorker(folders.plugins + QStringLiteral("menu.so"), QStringLiteral("DownlaodFunc"),
                                 QString(), context, messages));
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("DLLがありません。\r\n")));
    EXPECT_TRUE(messages.messages[1].text.startsWith(QStringLiteral("関数がありません。\r\n")));
    EXPECT_TRUE(messages.messages[1].text.contains(QStringLiteral("DownlaodFunc")));
    EXPECT_TRUE(folders.runs().isEmpty());
}

// The example of the plug-in guide registers and does what the guide says.
TEST_F(PluginRegistryTest, TheGuidesExampleWorks)
{
    // QUILLERY_EXAMPLE_PLUGIN is the path of the guide's built example.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_EXAMPLE_PLUGIN), folders.plugins + QStringLiteral("hello.so")));
    scan();
    ASSERT_EQ(registry.count(), 1);
    EXPECT_EQ(registry.entry(1).ShowName, QStringLiteral("プラグイン一覧を書き出す"));
    EXPECT_TRUE(isMenuCommand(registry.entry(1)));
    EXPECT_TRUE(RunPluginWorker(folders.plugins + QStringLiteral("hello.so"), registry.entry(1).FuncName, QString(),
                                {folders.data, folders.exchange}, messages));
    // The example writes plugins.txt into the data folder; only its first line is checked.
    EXPECT_TRUE(readFile(folders.data + QStringLiteral("plugins.txt")).startsWith("Quillery,ORVENA,4.6.20,quillery\r\n"));
}
