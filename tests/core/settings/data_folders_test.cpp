/*
 * Tests how the registered data folders are read from the list file, how stored folder paths are
 * resolved, and which folder ChooseStartFolder opens at start. Each test builds a fresh program
 * folder layout in a temporary root. It writes the list file and the stored choice in the program
 * settings, then passes the list as read back to ChooseStartFolder. It checks the chosen name,
 * stored path and resolved folder, and any messages recorded instead of shown. The fallback in
 * every case is the folder named Default, under data/ in the program folder.
 */
#include "settings/data_folders.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Each test gets its own temporary root, so list files and stored choices never carry over from
// one test to the next.
class DataFoldersTest : public ::testing::Test {
protected:
    // All paths are derived from the temporary root, and the folders are created before any test
    // writes into them. The program settings file lives under temp/, so storeData depends on this
    // step.
    void SetUp() override
    {
        paths = ProgramPaths::forProgramFolder(root.path());
        ASSERT_TRUE(createProgramFolders(paths));
    }
    // Stores name and dir as the current choice in the program settings file, and fails the test
    // if the write does not report ok.
    void storeData(const QString& name, const QString& dir)
    {
        ASSERT_TRUE(storeCurrentDataFolder(paths.programSettings, name, dir).ok);
    }
    // Adds one name and path line to the data folder list, creating the list file when it is
    // absent.
    void registerFolder(const QString& name, const QString& path)
    {
        ASSERT_TRUE(appendDataFolderEntry(paths.dataFolderList, name, path).ok);
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir root;
    ProgramPaths paths;
    // Collects what ChooseStartFolder would show the user, so tests can check each message's kind,
    // buttons and text.
    RecordingMessages messages;
};

}  // namespace

TEST_F(DataFoldersTest, ReadsTheListWithCommaTextRules)
{
    // Three UTF-16 lines: a quoted name and path, a line with spaces around the fields and the
    // comma, and a name with no path.
    writeFile(paths.dataFolderList, utf16(QStringLiteral("\"本棚\",\"C:\\Books\\\"\r\n"
                                                         "  \"a b\" , \"rel\"\r\n"
                                                         "\"only name\"\r\n")));
    // Quotes are removed, spaces outside the quotes are dropped, and a lone name gives an empty
    // path. The second and third lines carry numbers 1 and 2, matching their positions.
    const QList<DataFolderEntry> list = ReadDataFolderList(paths.dataFolderList);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, QStringLiteral("本棚"));
    EXPECT_EQ(list[0].path, QStringLiteral("C:\\Books\\"));
    EXPECT_EQ(list[1].name, QStringLiteral("a b"));
    EXPECT_EQ(list[1].path, QStringLiteral("rel"));
    EXPECT_EQ(list[1].number, 1);
    EXPECT_EQ(list[2].path, QString());
    EXPECT_EQ(list[2].number, 2);
    // A list file that does not exist reads as an empty list rather than failing.
    EXPECT_TRUE(ReadDataFolderList(root.filePath(QStringLiteral("none.dat"))).isEmpty());
}

// Every result is an absolute folder path ending in a slash, with backslashes turned into forward
// slashes. "C:\Books\" counts as absolute here, so it is not joined to the program folder.
TEST_F(DataFoldersTest, ResolvesStoredPaths)
{
    const QString prog = paths.programFolder;
    const QString parent = QFileInfo(root.path()).absolutePath();
    const struct {
        QString stored;
        QString resolved;
    } cases[] = {
        {QStringLiteral("/srv/books"), QStringLiteral("/srv/books/")},
        {QStringLiteral("/srv/books/"), QStringLiteral("/srv/books/")},
        {QStringLiteral("C:\\Books\\"), QStringLiteral("C:/Books/")},
        {QStringLiteral("books"), prog + "books/"},
        {QStringLiteral("sub\\inner\\"), prog + "sub/inner/"},
        {QStringLiteral("..\\up"), parent + "/up/"},
    };
    // The stored text is printed when a case fails, so the failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(resolveDataFolderPath(prog, c.stored), c.resolved) << c.stored.toStdString();
}

// With no list file at all, the stored choice "Other" is ignored and Default under data/ is
// chosen.
TEST_F(DataFoldersTest, WithoutRegisteredFoldersTheStoredChoiceIsIgnored)
{
    QTemporaryDir elsewhere;
    storeData(QStringLiteral("Other"), elsewhere.path());
    DataFolder chosen = ChooseStartFolder(paths, ReadDataFolderList(paths.dataFolderList), messages);
    EXPECT_EQ(chosen.name, QStringLiteral("Default"));
    EXPECT_EQ(chosen.folder, paths.programFolder + "data/");

    // An existing but empty list file behaves the same, and neither case records a message.
    writeFile(paths.dataFolderList, QByteArray());  // present but empty
    chosen = ChooseStartFolder(paths, ReadDataFolderList(paths.dataFolderList), messages);
    EXPECT_EQ(chosen.name, QStringLiteral("Default"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DataFoldersTest, StoredRelativeFolderIsResolvedAgainstTheProgramFolder)
{
    // The folder must exist on disk; otherwise it is reported missing, as in the next test.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("mine/books")));
    registerFolder(QStringLiteral("蔵書"), QStringLiteral("mine\\books"));
    storeData(QStringLiteral("蔵書"), QStringLiteral("mine\\books"));
    const DataFolder chosen = ChooseStartFolder(paths, ReadDataFolderList(paths.dataFolderList), messages);
    EXPECT_EQ(chosen.name, QStringLiteral("蔵書"));
    // path keeps the stored spelling with backslashes, while folder is the resolved absolute form.
    EXPECT_EQ(chosen.path, QStringLiteral("mine\\books"));
    EXPECT_EQ(chosen.folder, paths.programFolder + "mine/books/");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DataFoldersTest, MissingStoredFolderIsReportedAndTheDefaultStored)
{
    registerFolder(QStringLiteral("Gone"), QStringLiteral("gone"));
    storeData(QStringLiteral("Gone"), QStringLiteral("gone"));
    const DataFolder chosen = ChooseStartFolder(paths, ReadDataFolderList(paths.dataFolderList), messages);

    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
    // The message is the resolved path in double quotes, then CR LF, then a fixed notice.
    EXPECT_EQ(messages.messages[0].text, u'"' + paths.programFolder + "gone/\"\r\n"
                                             + QStringLiteral("のフォルダが見つかりませんでした。初期値のフォルダを表示します。"));
    EXPECT_EQ(chosen.name, QStringLiteral("Default"));
    EXPECT_EQ(chosen.folder, paths.programFolder + "data/");

    // Settings are read fresh from disk, so this checks what ChooseStartFolder saved: Default and
    // its folder replace the missing choice.
    const IniFile settings(paths.programSettings);
    EXPECT_EQ(settings.readString(u"Data", u"Name"), QStringLiteral("Default"));
    EXPECT_EQ(settings.readString(u"Data", u"Dir"), paths.programFolder + "data/");
}

TEST_F(DataFoldersTest, DefaultFolderNotYetCreatedIsNotReportedMissing)
{
    // Folders registered, nothing stored yet: the default is chosen and the
    // load creates it, so there is nothing to tell the user.
    registerFolder(QStringLiteral("Other"), QStringLiteral("other"));
    const DataFolder chosen = ChooseStartFolder(paths, ReadDataFolderList(paths.dataFolderList), messages);
    EXPECT_EQ(chosen.folder, paths.programFolder + "data/");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DataFoldersTest, EntryWithADoubleQuoteIsRefused)
{
    // Both fields are quoted and joined by a comma. Text that contains a double quote cannot be
    // written this way, so the result is nullopt.
    EXPECT_EQ(dataFolderListLine(QStringLiteral("a b"), QStringLiteral("C:\\x y\\")),
              QStringLiteral("\"a b\",\"C:\\x y\\\""));
    EXPECT_EQ(dataFolderListLine(QStringLiteral("say \"hi\""), QStringLiteral("p")), std::nullopt);
    // The refusal carries an error text, and the list file is never created.
    const WriteResult refused = appendDataFolderEntry(paths.dataFolderList, QStringLiteral("n"), QStringLiteral("a\"b"));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_FALSE(QFile::exists(paths.dataFolderList));

    // A comma inside the quotes stays part of the name when the line is read back.
    registerFolder(QStringLiteral("a, b"), QStringLiteral("x y"));
    const QList<DataFolderEntry> list = ReadDataFolderList(paths.dataFolderList);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].name, QStringLiteral("a, b"));
    EXPECT_EQ(list[0].path, QStringLiteral("x y"));
}
