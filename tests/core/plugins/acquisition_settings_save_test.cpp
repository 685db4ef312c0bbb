// Saving the acquisition settings: what each file holds afterwards, and a
// failing file that stops the save with its name and reason.

#include "plugin_test_support.h"
#include "plugins/acquisition_settings_save.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Builds a plug-in entry whose FuncName is the same string the shipped defaults carry.
TDLLSet plugin(const char* name, const char* file)
{
    TDLLSet p;
    p.ShowName = QString::fromUtf8(name);
    p.FuncName = QStringLiteral("DownlaodFunc");
    p.FilePath = QString::fromUtf8(file);
    return p;
}

// Gives each test a plug-in folder set, the three settings files in its data folder, an in-memory
// keyring and a message recorder.
struct SaveTest : ::testing::Test {
    PluginFolders folders;
    AcquisitionFiles files{folders.data + QStringLiteral("ItemDownload.ini"), folders.data + QStringLiteral("Setting.ini"),
                           folders.data + QStringLiteral("DownloadDll.dat")};
    MemorySecretStore secrets;
    RecordingMessages messages;
};

TEST_F(SaveTest, WritesWhatLoadingReadsBack)
{
    // Setting.ini starts with an old stored password, so the save can be checked to remove it.
    writeFile(files.programSettingsIni, utf16(QStringLiteral("[Proxy]\r\nPass=b2xk\r\n")));
    AcquisitionChoices c;
    c.packageSearch = priorityListMarker();
    c.permissions.fill(true);
    // Every permission is granted except index 3, which must read back as false below.
    c.permissions[3] = false;
    c.proxy = {true, QStringLiteral("proxy"), QStringLiteral("8080"), QStringLiteral("me"), QStringLiteral("pw"), true};
    // The first name holds a comma and quotes to test the list's quoting, and the order b then a
    // must be kept.
    c.priorityList = {plugin("二, \"番\"", "b.so"), plugin("一", "a.so")};
    bool stored = false;
    // The last argument receives whether the password reached the keyring.
    ASSERT_TRUE(SaveAcquisitionSettings(c, files, secrets, messages, &stored));
    EXPECT_TRUE(stored);
    EXPECT_TRUE(messages.messages.isEmpty());

    const AcquisitionSettings back = LoadAcquisitionSettings(files.itemDownloadIni, files.programSettingsIni, secrets, messages);
    EXPECT_EQ(back.packageSearch.ShowName, QStringLiteral("↓登録画面－検索優先順位"));
    EXPECT_TRUE(back.packageSearch.FilePath.isEmpty());
    EXPECT_EQ(back.addIsbn.ShowName, QStringLiteral("ISBN取得 NDL 和書"));  // untouched: still the default
    EXPECT_EQ(back.proxy.Pass, QStringLiteral("pw"));
    EXPECT_TRUE(back.proxy.Local);
    // The old encoded password is gone from the file.
    EXPECT_FALSE(IniFile(files.programSettingsIni).hasKey(u"Proxy", u"Pass"));
    // The default passed here is true, so false proves the key was written.
    EXPECT_FALSE(IniFile(files.itemDownloadIni).readBool(u"sDownload", u"3", true));
    const QList<TDLLSet> order = LoadSearchPriorityList(files.downloadDllDat, messages);
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order[0].ShowName, QStringLiteral("二, \"番\""));
    EXPECT_EQ(order[1].FilePath, QStringLiteral("a.so"));

    // Saving an empty priority list deletes the list file.
    c.priorityList.clear();
    ASSERT_TRUE(SaveAcquisitionSettings(c, files, secrets, messages));
    EXPECT_FALSE(QFile::exists(files.downloadDllDat));
}

TEST_F(SaveTest, ARefusedKeyringIsToldAndTheRestIsSaved)
{
    // With the keyring refusing, the save still succeeds, reports stored as false and records one
    // message. The password goes to no file, while the list is still written.
    secrets.unreachable = true;
    AcquisitionChoices c;
    c.proxy.Pass = QStringLiteral("pw");
    c.priorityList = {plugin("一", "a.so")};
    bool stored = true;
    ASSERT_TRUE(SaveAcquisitionSettings(c, files, secrets, messages, &stored));
    EXPECT_FALSE(stored);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("キーリング")));
    EXPECT_FALSE(IniFile(files.programSettingsIni).hasKey(u"Proxy", u"Pass"));
    EXPECT_EQ(LoadSearchPriorityList(files.downloadDllDat, messages).size(), 1);
}

TEST_F(SaveTest, AnUnwritableFileStopsTheSaveNamingIt)
{
    // A folder where the file should be cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(files.downloadDllDat));
    AcquisitionChoices c;
    c.priorityList = {plugin("一", "a.so")};
    // The save fails with one message starting with the fixed prefix and naming the file.
    EXPECT_FALSE(SaveAcquisitionSettings(c, files, secrets, messages));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("設定を保存できませんでした。")));
    EXPECT_TRUE(messages.messages[0].text.contains(files.downloadDllDat));
}

}  // namespace
