/*
 * Tests reading the acquisition settings. Stored plug-in paths are reduced to bare file names or
 * refused, and the base64 password form is decoded and encoded. The tests also check how
 * LoadAcquisitionSettings merges the plug-in file and the program settings file with the shipped
 * defaults, keeps pause and time-out in range, and moves an old password into the keyring.
 * LoadSearchPriorityList reads the list and reports refused entries. File tests share a temporary
 * folder, an in-memory keyring and a recorder that keeps each message.
 */
#include "plugins/acquisition_settings.h"
#include "plugins/plugin_file_name.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

TEST(AcquisitionSettings, StoredPluginPathsBecomeFileNames)
{
    // The cases show stripPluginFolder cutting everything through the first "\DLL\" or "/DLL/".
    // Other text is returned unchanged, including "dll" in lower case, and a path ending at the
    // folder gives an empty name.
    const struct {
        const char16_t* stored;
        const char16_t* expected;
    } cases[] = {
        {u"openbd_lookup.so", u"openbd_lookup.so"},
        {u"C:\\Program Files\\Quillery\\DLL\\Shop.dll", u"Shop.dll"},
        {u"/home/a/quillery/DLL/shop.so", u"shop.so"},
        {u"C:\\DLL\\sub\\DLL\\x.dll", u"sub\\DLL\\x.dll"},  // the first occurrence only
        {u"C:\\Program Files\\Quillery\\DLL\\", u""},
        {u"C:\\dll\\x.dll", u"C:\\dll\\x.dll"},  // letter case counts
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripPluginFolder(QString::fromUtf16(c.stored)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.stored).toStdString();
}

// A restored archive writes these names: only a bare name inside the plug-in
// folder may ever be loaded.
TEST(AcquisitionSettings, PluginFileNamesFromSettingsFiles)
{
    // Bare names pass, and paths through a DLL folder are stripped to their bare name. Empty or
    // folder-only values give an empty name with no reason. Everything else is refused with a
    // reason: parent steps, roots, UNC, drive letters, subfolders or a control character.
    // "C:\DLL\..\..\evil.so" is refused because stripping leaves "..\..\evil.so".
    const struct {
        const char16_t* stored;
        const char16_t* loaded;  // empty: nothing is loaded
        bool refused;
    } cases[] = {
        {u"openbd_lookup.so", u"openbd_lookup.so", false},
        {u"C:\\Program Files\\Quillery\\DLL\\Shop.dll", u"Shop.dll", false},
        {u"/home/a/quillery/DLL/shop.so", u"shop.so", false},
        {u"", u"", false},
        {u"C:\\Program Files\\Quillery\\DLL\\", u"", false},
        {u"../data/evil/evil.so", u"", true},
        {u"/tmp/evil.so", u"", true},
        {u"\\\\server\\share\\evil.so", u"", true},
        {u"C:\\evil\\evil.dll", u"", true},
        {u"C:/evil.so", u"", true},
        {u"..\\evil.so", u"", true},
        {u"C:\\DLL\\..\\..\\evil.so", u"", true},
        {u"/opt/q/DLL/../../tmp/evil.so", u"", true},
        {u"sub/evil.so", u"", true},
        {u"..", u"", true},
        {u"evil.so\n", u"", true},
    };
    for (const auto& c : cases) {
        const PluginFileName file = checkedPluginFileName(QString::fromUtf16(c.stored));
        EXPECT_EQ(file.name, QString::fromUtf16(c.loaded)) << QString::fromUtf16(c.stored).toStdString();
        EXPECT_EQ(!file.reason.isEmpty(), c.refused) << QString::fromUtf16(c.stored).toStdString();
    }
}

TEST(AcquisitionSettings, StoredPasswordDecoding)
{
    // Decoding skips characters outside the alphabet, stops at the first "=", accepts missing
    // padding and makes one character per decoded byte. The round trip below shows that the
    // encoder follows the same one-byte-per-character rule.
    const struct {
        const char* stored;
        const char16_t* expected;
    } cases[] = {
        {"", u""},
        {"cGFzcw==", u"pass"},
        {"cGFz\r\ncw==", u"pass"},   // characters outside the alphabet are skipped
        {"cGFzcw==cGFzcw==", u"pass"},  // "=" ends the value
        {"6eg=", u"\u00E9\u00E8"},      // one byte per character
        {"YQ", u"a"},                   // missing padding
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeStoredPassword(QString::fromLatin1(c.stored)), QString::fromUtf16(c.expected)) << c.stored;
    EXPECT_EQ(encodeStoredPassword(u"pass"), QStringLiteral("cGFzcw=="));
    EXPECT_EQ(decodeStoredPassword(encodeStoredPassword(u"\u00E9x:y")), QStringLiteral("\u00E9x:y"));
}

class AcquisitionSettingsFiles : public ::testing::Test {
protected:
    // The two settings files do not exist until a test writes them.
    AcquisitionSettings load() { return LoadAcquisitionSettings(itemDownload, programSettings, secrets, messages); }

    QTemporaryDir dir;
    QString itemDownload = dir.filePath(QStringLiteral("ItemDownload.ini"));
    QString programSettings = dir.filePath(QStringLiteral("Setting.ini"));
    MemorySecretStore secrets;
    RecordingMessages messages;
};

TEST_F(AcquisitionSettingsFiles, MissingFilesGiveTheShippedPluginsAndNoProxy)
{
    // With neither file present, both plug-in slots get the shipped defaults, the proxy is off,
    // pause and time-out take their defaults and nothing is reported.
    const AcquisitionSettings s = load();
    EXPECT_EQ(s.addIsbn.ShowName, QStringLiteral("ISBN取得 NDL 和書"));
    EXPECT_EQ(s.addIsbn.FuncName, QStringLiteral("DownlaodFunc"));
    EXPECT_EQ(s.addIsbn.FilePath, QStringLiteral("ndl_search.so"));
    EXPECT_EQ(s.packageSearch.ShowName, QStringLiteral("ISBN検索 openBD 本"));
    EXPECT_EQ(s.packageSearch.FilePath, QStringLiteral("openbd_lookup.so"));
    EXPECT_FALSE(s.proxy.Proxy);
    EXPECT_FALSE(s.proxy.Local);
    EXPECT_TRUE(s.proxy.Address.isEmpty() && s.proxy.Pass.isEmpty());
    EXPECT_EQ(s.requestPauseMs, kDefaultRequestPauseMs);
    EXPECT_EQ(s.requestTimeoutMs, kHttpTimeoutMs);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AcquisitionSettingsFiles, PauseAndTimeOutAreReadAndKeptInBounds)
{
    // Each case rewrites Setting.ini with only that key. RequestPause is clamped to
    // 0..kMostRequestPauseMs and TimeOut to kLeastHttpTimeoutMs..kMostHttpTimeoutMs; text that is
    // not a number gives the default. For example, "-5" gives 0, and a time-out of "0" gives the
    // least.
    const struct {
        const char16_t* key;
        const char16_t* stored;
        int expected;
    } cases[] = {{u"RequestPause", u"0", 0},
                 {u"RequestPause", u"1500", 1500},
                 {u"RequestPause", u"-5", 0},
                 {u"RequestPause", u"999999", kMostRequestPauseMs},
                 {u"RequestPause", u"soon", kDefaultRequestPauseMs},
                 {u"TimeOut", u"2500", 2500},
                 {u"TimeOut", u"0", kLeastHttpTimeoutMs},
                 {u"TimeOut", u"999999", kMostHttpTimeoutMs},
                 {u"TimeOut", u"later", kHttpTimeoutMs}};
    for (const auto& c : cases) {
        const QString key = QString::fromUtf16(c.key);
        writeFile(programSettings,
                  utf16(QStringLiteral("[Download]\r\n") + key + u'=' + QString::fromUtf16(c.stored)));
        const AcquisitionSettings s = load();
        EXPECT_EQ(key == u"TimeOut" ? s.requestTimeoutMs : s.requestPauseMs, c.expected)
            << key.toStdString() << '=' << QString::fromUtf16(c.stored).toStdString();
    }
}

TEST_F(AcquisitionSettingsFiles, ReadsBothSectionsAndStripsOldPaths)
{
    // An old file without a byte-order mark, in CP932.
    writeFile(itemDownload, QByteArray("[AddISBN]\r\nSName=\x8c\x9f\x8d\xf5\r\nFName=Fetch\r\n"
                                       "File=C:\\Program Files\\Q\\DLL\\fetch.dll\r\n"
                                       "[PackageSearch]\r\nSName=\x81\xab\x93\x6f\x98\x5e\x89\xe6\x96\xca\x81\x7c"
                                       "\x8c\x9f\x8d\xf5\x97\x44\x90\xe6\x8f\x87\x88\xca\r\nFile=/opt/q/DLL/a.so\r\n"));
    // Without a byte-order mark the bytes are read as CP932 and must come out as the expected
    // names.
    const AcquisitionSettings s = load();
    EXPECT_EQ(s.addIsbn.ShowName, QStringLiteral("検索"));
    EXPECT_EQ(s.addIsbn.FuncName, QStringLiteral("Fetch"));
    EXPECT_EQ(s.addIsbn.FilePath, QStringLiteral("fetch.dll"));
    EXPECT_EQ(s.packageSearch.ShowName, QString::fromUtf16(kUsePriorityListMarker));
    // PackageSearch has no FName line, so the default function name fills in; both File values
    // lose their DLL folder.
    EXPECT_EQ(s.packageSearch.FuncName, QStringLiteral("DownlaodFunc"));
    EXPECT_EQ(s.packageSearch.FilePath, QStringLiteral("a.so"));
}

TEST_F(AcquisitionSettingsFiles, OldPasswordMovesToTheKeyring)
{
    writeFile(programSettings, utf16(QStringLiteral("[Proxy]\r\nProxy=1\r\nAddress=proxy.example\r\nPort=3128\r\n"
                                                    "User=taro\r\nPass=cGFzcw==\r\nLocal=1\r\n")));
    // The old encoded Pass is decoded, stored in the keyring under proxyPasswordKey and deleted
    // from the file, while every other Proxy key stays.
    const AcquisitionSettings s = load();
    EXPECT_TRUE(s.proxy.Proxy);
    EXPECT_TRUE(s.proxy.Local);
    EXPECT_EQ(s.proxy.Address, QStringLiteral("proxy.example"));
    EXPECT_EQ(s.proxy.Port, QStringLiteral("3128"));
    EXPECT_EQ(s.proxy.User, QStringLiteral("taro"));
    EXPECT_EQ(s.proxy.Pass, QStringLiteral("pass"));
    EXPECT_EQ(secrets.secrets.value(proxyPasswordKey()), QStringLiteral("pass"));
    const IniFile after(programSettings);
    EXPECT_FALSE(after.hasKey(u"Proxy", u"Pass"));
    EXPECT_EQ(after.readString(u"Proxy", u"User"), QStringLiteral("taro"));

    // The next load finds it in the keyring.
    EXPECT_EQ(load().proxy.Pass, QStringLiteral("pass"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AcquisitionSettingsFiles, UnreachableKeyringKeepsThePasswordInTheFile)
{
    writeFile(programSettings, utf16(QStringLiteral("[Proxy]\r\nProxy=1\r\nUser=taro\r\nPass=cGFzcw==\r\n")));
    secrets.unreachable = true;
    // With the keyring unreachable, the password is still decoded from the file and left there,
    // and one warning names the file.
    EXPECT_EQ(load().proxy.Pass, QStringLiteral("pass"));
    EXPECT_TRUE(IniFile(programSettings).hasKey(u"Proxy", u"Pass"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(messages.messages[0].text.contains(programSettings));
}

TEST_F(AcquisitionSettingsFiles, SearchPriorityList)
{
    const QString list = dir.filePath(QStringLiteral("DownloadDll.dat"));
    // A missing list gives an empty result.
    EXPECT_TRUE(LoadSearchPriorityList(list, messages).isEmpty());
    writeFile(list, utf16(QStringLiteral("\"ISBN検索 openBD 本\",DownlaodFunc,openbd_lookup.so\r\n"
                                         "Shop,Func,C:\\Q\\DLL\\shop.dll\r\n\r\n")));
    // The first field may be quoted, the trailing blank line adds no entry and the third field
    // loses its DLL folder.
    const QList<TDLLSet> plugins = LoadSearchPriorityList(list, messages);
    ASSERT_EQ(plugins.size(), 2);
    EXPECT_EQ(plugins[0].ShowName, QStringLiteral("ISBN検索 openBD 本"));
    EXPECT_EQ(plugins[0].FuncName, QStringLiteral("DownlaodFunc"));
    EXPECT_EQ(plugins[0].FilePath, QStringLiteral("openbd_lookup.so"));
    EXPECT_EQ(plugins[1].FilePath, QStringLiteral("shop.dll"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AcquisitionSettingsFiles, PluginPathsOutsideThePluginFolderAreReportedAndLeftOut)
{
    const QString list = dir.filePath(QStringLiteral("DownloadDll.dat"));
    writeFile(list, utf16(QStringLiteral("A,DownlaodFunc,../data/evil/evil.so\r\n"
                                         "B,DownlaodFunc,openbd_lookup.so\r\n"
                                         "C,DownlaodFunc,/tmp/evil.so\r\n")));
    // Only the acceptable line is kept. Each refused line adds one Error message, which names the
    // list file and the stored path.
    const QList<TDLLSet> plugins = LoadSearchPriorityList(list, messages);
    ASSERT_EQ(plugins.size(), 1);
    EXPECT_EQ(plugins[0].ShowName, QStringLiteral("B"));
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.messages[0].text.contains(list));
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("../data/evil/evil.so")));
    EXPECT_TRUE(messages.messages[1].text.contains(QStringLiteral("プラグインフォルダの外")));

    // Messages are cleared so the counts below cover only the ini load.
    messages.messages.clear();
    writeFile(itemDownload, utf16(QStringLiteral("[AddISBN]\r\nFile=/tmp/evil.so\r\n"
                                                 "[PackageSearch]\r\nFile=..\\DLL2\\evil.so\r\n")));
    // Refused File values leave the plug-in path empty, and each one adds a message naming the ini
    // file and the stored value.
    const AcquisitionSettings s = load();
    EXPECT_TRUE(s.addIsbn.FilePath.isEmpty());
    EXPECT_TRUE(s.packageSearch.FilePath.isEmpty());
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_TRUE(messages.messages[0].text.contains(itemDownload));
    EXPECT_TRUE(messages.messages[1].text.contains(QStringLiteral("..\\DLL2\\evil.so")));
}
