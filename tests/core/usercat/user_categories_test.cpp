// The user category folders: their two files, numbering, the folder
// commands, and what filing volumes does to the collection.

#include "usercat/set_records_field.h"
#include "usercat/user_category_files.h"
#include "usercat/user_category_tree.h"
#include "usercat/volume_drops.h"

#include "core/collection/collection_test_support.h"
#include "collection/item_numbers.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Builds a folder with only caption, number and children set. Images keep their UserFolder
// defaults.
UserFolder folder(const QString& caption, const QString& number, std::vector<UserFolder> children = {})
{
    UserFolder f;
    f.caption = caption;
    f.number = number;
    f.children = std::move(children);
    return f;
}

// Quillery(0) { 本棚(1) { 上段(2), 下段(4) }, 貸出中(3) }
UserCategoryTree shelves()
{
    // The numbers differ from the pre-order positions (下段 is 4, 貸出中 is 3), so each test can tell a
    // folder's index from its number.
    UserFolder root = folder(rootFolderCaption(), "0",
                             {folder("本棚", "1", {folder("上段", "2"), folder("下段", "4")}), folder("貸出中", "3")});
    // Only the root gets the root image in both states. The other folders keep their defaults.
    root.image = root.selectedImage = kRootFolderImage;
    return UserCategoryTree({root});
}

// Captions in the tree's flat index order. The move tests show this is pre-order.
QStringList captions(const UserCategoryTree& tree)
{
    QStringList out;
    for (int i = 0; i < tree.count(); ++i)
        out << tree.folderAt(i)->caption;
    return out;
}

class UserCategoryFilesTest : public ::testing::Test {
protected:
    // Both files sit in this test's own temporary folder, so each test starts with neither file
    // present.
    UserCategoryFiles files() const { return {dir.filePath("UK.dat"), dir.filePath("UKNO.dat")}; }
    QTemporaryDir dir;
    RecordingMessages messages;
};

}  // namespace

TEST_F(UserCategoryFilesTest, RoundTripKeepsCaptionsImagesNestingAndNumbers)
{
    UserCategoryTree tree = shelves();
    // create(1) adds a last child under 本棚. It is renamed to a caption with quotes, a comma and a
    // Japanese comma, all of which must survive the save.
    tree.rename(tree.create(1), QStringLiteral("長い名前、\"引用\" と,カンマ"));
    ASSERT_TRUE(SaveUserCategories(tree, files()));
    // The numbers file holds one folder number per line, in pre-order, as UTF-16 with CRLF. The
    // new folder's 5 follows 下段's 4 because it is 本棚's last child.
    EXPECT_EQ(readFile(files().numbers), utf16("0\r\n1\r\n2\r\n4\r\n5\r\n3\r\n"));

    const LoadedUserCategories loaded = LoadUserCategories(files(), messages);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(loaded.writable);
    EXPECT_EQ(captions(loaded.tree), captions(tree));
    EXPECT_EQ(loaded.tree.numbers(), tree.numbers());
    EXPECT_EQ(encodeUserCategoryTree(loaded.tree), encodeUserCategoryTree(tree));  // images and nesting too
    EXPECT_EQ(loaded.tree.folderAt(0)->image, kRootFolderImage);
    EXPECT_EQ(loaded.tree.folderAt(3)->selectedImage, kFolderSelectedImage);
    EXPECT_EQ(loaded.tree.folderAt(1)->children.size(), 3u);
}

TEST_F(UserCategoryFilesTest, MissingTreeFileMakesAndSavesTheRoot)
{
    // With neither file present, loading makes a root-only tree that can be written and saves it,
    // so both files now exist. The numbers file holds only 0.
    const LoadedUserCategories loaded = LoadUserCategories(files(), messages);
    EXPECT_TRUE(loaded.writable);
    EXPECT_EQ(captions(loaded.tree), QStringList{"Quillery"});
    EXPECT_EQ(loaded.tree.folderAt(0)->image, 15);
    EXPECT_EQ(readFile(files().numbers), utf16("0\r\n"));
    EXPECT_TRUE(QFile::exists(files().tree));
}

TEST_F(UserCategoryFilesTest, FilesThatDoNotFitAreReportedAndNeverWrittenOver)
{
    ASSERT_TRUE(SaveUserCategories(shelves(), files()));
    const QByteArray goodTree = readFile(files().tree);
    // Each case pairs a broken file set with how many folders can still be shown. A tree that
    // parses still shows its five folders. A tree that does not parse shows none.
    struct Case {
        const char* what;
        QByteArray tree;
        QByteArray numbers;  // empty: no numbers file
        int folders;         // shown afterwards
    };
    const Case cases[] = {
        {"fewer numbers than folders", goodTree, utf16("0\r\n1\r\n"), 5},
        {"no numbers file", goodTree, {}, 5},
        {"not a tree file", "\x01\x02garbage", utf16("0\r\n"), 0},
        {"another program's file", R"({"format":"other","folders":[]})", utf16("0\r\n"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        writeFile(files().tree, c.tree);
        QFile::remove(files().numbers);
        // An empty numbers field means no numbers file. The remove above clears any file left by
        // the previous case.
        if (!c.numbers.isEmpty())
            writeFile(files().numbers, c.numbers);
        const LoadedUserCategories loaded = LoadUserCategories(files(), messages);
        // Every broken case loads read-only with exactly one message. Every folder shows an empty
        // number, and the tree file stays byte for byte as it was.
        EXPECT_FALSE(loaded.writable);
        EXPECT_EQ(loaded.tree.count(), c.folders);
        for (const QString& n : loaded.tree.numbers())
            EXPECT_TRUE(n.isEmpty());  // shown without numbers
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].text.startsWith("ユーザーカテゴリーファイルが不正です\r\n"));
        EXPECT_EQ(readFile(files().tree), c.tree);
    }
}

// nextFreeNumber gives the smallest non-negative number that no folder uses, whatever order the
// folders are in. For example, {0, 2} gives 1, and an empty tree gives 0.
TEST(UserCategoryTreeTest, NextFreeNumberFillsTheFirstGap)
{
    const struct {
        QStringList numbers;
        QString next;
    } cases[] = {
        {{"0", "1", "2", "4"}, "3"},
        {{"0", "1", "2"}, "3"},
        {{"0"}, "1"},
        {{"0", "4", "2", "1"}, "3"},  // in any order
        {{"0", "2"}, "1"},
        {{}, "0"},
    };
    for (const auto& c : cases) {
        // Top-level folders whose caption equals their number are enough here, since only the
        // numbers matter.
        std::vector<UserFolder> top;
        for (const QString& n : c.numbers)
            top.push_back(folder(n, n));
        EXPECT_EQ(UserCategoryTree(top).nextFreeNumber(), c.next) << c.numbers.join(',').toStdString();
    }
    // A new folder takes it and goes last under its parent.
    UserCategoryTree tree = shelves();
    // 本棚's subtree ends at index 3, so the new last child lands at index 4. It takes number 5, the
    // first gap after 0 to 4.
    const int made = tree.create(1);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(tree.folderAt(made)->number, "5");
    EXPECT_EQ(tree.folderAt(made)->caption, "新しいフォルダ");
    EXPECT_EQ(tree.folderAt(made)->image, 43);
    EXPECT_EQ(tree.folderAt(made)->selectedImage, 35);
    // A root-only tree uses only 0, so its first new folder gets 1.
    UserCategoryTree fresh = UserCategoryTree::withRootOnly();
    EXPECT_EQ(fresh.folderAt(fresh.create(0))->number, "1");
}

TEST(UserCategoryTreeTest, MovesKeepToSiblingsAndNeverMoveTheRoot)
{
    // Pre-order: 0 Quillery, 1 本棚, 2 上段, 3 下段, 4 貸出中.
    UserCategoryTree tree = shelves();
    // moveDown and moveUp return the folder's new index, or -1 when there is no sibling in that
    // direction. The root has no siblings, so it never moves.
    EXPECT_EQ(tree.moveDown(4), -1);  // last of its level
    EXPECT_EQ(tree.moveDown(3), -1);
    EXPECT_EQ(tree.moveUp(2), -1);    // first of its level
    EXPECT_EQ(tree.moveUp(0), -1);
    EXPECT_EQ(tree.moveDown(0), -1);
    EXPECT_EQ(captions(tree), captions(shelves()));

    // Moving 本棚 below 貸出中 carries its whole subtree: 本棚 lands at index 2 and its two children
    // follow it.
    EXPECT_EQ(tree.moveDown(1), 2);  // the second-to-last becomes the last
    EXPECT_EQ(captions(tree), (QStringList{"Quillery", "貸出中", "本棚", "上段", "下段"}));
    // 上段, now at index 4, moves above its sibling 下段 to index 3.
    EXPECT_EQ(tree.moveUp(4), 3);
    EXPECT_EQ(captions(tree), (QStringList{"Quillery", "貸出中", "本棚", "下段", "上段"}));

    // Into another folder: last child there; never into itself or below.
    tree = shelves();
    // The first argument is the folder that moves and the second is its new parent. 本棚 cannot go
    // under its own child or under itself, and the root cannot move.
    EXPECT_EQ(tree.moveInto(1, 2), -1);
    EXPECT_EQ(tree.moveInto(1, 1), -1);
    EXPECT_EQ(tree.moveInto(0, 4), -1);
    // 上段 becomes the last child of 貸出中, which is index 4 in pre-order.
    EXPECT_EQ(tree.moveInto(2, 4), 4);
    EXPECT_EQ(captions(tree), (QStringList{"Quillery", "本棚", "下段", "貸出中", "上段"}));
    // 貸出中 moves under 本棚 after 下段 and carries 上段 with it. The pre-order captions stay the same,
    // but the nesting changes.
    EXPECT_EQ(tree.moveInto(3, 1), 3);  // a later sibling of the target's way down
    EXPECT_EQ(captions(tree), (QStringList{"Quillery", "本棚", "下段", "貸出中", "上段"}));
    EXPECT_EQ(tree.folderAt(1)->children.size(), 2u);
}

TEST(UserCategoryTreeTest, RootKeepsItsCaptionAndCannotBeRemoved)
{
    UserCategoryTree tree = shelves();
    tree.rename(0, "私の本");
    EXPECT_EQ(tree.folderAt(0)->caption, "Quillery");
    // Blank names and names of only spaces, including the ideographic space, are ignored, and the
    // old caption stays.
    for (const QString& blank : {QString(), QStringLiteral(" 　")}) {
        tree.rename(1, blank);
        EXPECT_EQ(tree.folderAt(1)->caption, "本棚");
    }
    // A longer caption is cut to kFolderCaptionLimit characters rather than refused.
    tree.rename(1, QString(300, u'あ'));
    EXPECT_EQ(tree.folderAt(1)->caption.size(), kFolderCaptionLimit);
    EXPECT_FALSE(tree.remove(0));
    EXPECT_EQ(tree.subtreeNumbers(1), (QStringList{"2", "4", "1"}));  // deepest first
    // Removing 本棚 takes its two children with it, leaving the root and 貸出中.
    EXPECT_TRUE(tree.remove(1));
    EXPECT_EQ(captions(tree), (QStringList{"Quillery", "貸出中"}));
}

TEST(UserCategoryTreeTest, PathTextNamesTheFirstFolderWithTheNumber)
{
    const UserCategoryTree tree = shelves();
    // pathText joins bracketed captions from the root down with hyphens. For a number that no
    // folder has, it returns an empty optional.
    EXPECT_EQ(tree.pathText("4"), QString("[Quillery]-[本棚]-[下段]"));
    EXPECT_EQ(tree.pathText("0"), QString("[Quillery]"));
    EXPECT_FALSE(tree.pathText("9").has_value());
}

// ---- The collection side --------------------------------------------------

namespace {

class FilingTest : public ::testing::Test {
protected:
    // Points the host at the store before loading, then writes four volumes as UTF-16 with CRLF
    // lines and loads them. Every test starts from this same file.
    void SetUp() override
    {
        path = dir.filePath("BaseData.dat");
        host.store = &store;
        store.setCollectionPath(path);
        // v0, v1: title A in folder 2; v2: title B in folder 4; v3: at the root.
        const QString lines[] = {
            lineWith({{Item::Title, "A"}, {Item::Author1, "a"}, {Item::Kind, "小説"}, {Item::UKNO, "2"}}),
            lineWith({{Item::Title, "A"}, {Item::Author1, "a"}, {Item::Kind, "小説"}, {Item::UKNO, "2"}}),
            lineWith({{Item::Title, "B"}, {Item::Author1, "b"}, {Item::Kind, "漫画"}, {Item::UKNO, "4"}}),
            lineWith({{Item::Title, "C"}, {Item::Author1, "c"}, {Item::Kind, "漫画"}}),
        };
        QString text;
        for (const QString& l : lines)
            text += l + "\r\n";
        writeFile(path, utf16(text));
        ASSERT_TRUE(store.LoadCollection());
    }

    // The item of every volume, as a fresh load of the file reads it.
    QStringList fileItems(int item) const
    {
        // A second store with its own messages and a NullAppHost reads the file. The result
        // therefore shows what is on disk, not what the fixture's store holds.
        RecordingMessages m;
        NullAppHost h;
        CollectionStore reread(m, h);
        reread.setCollectionPath(path);
        EXPECT_TRUE(reread.LoadCollection());
        QStringList out;
        for (const TBase& r : reread.table())
            out << r.text(item).toString();
        return out;
    }
    // The same item read from the fixture's loaded table, for comparing memory with disk.
    QStringList memoryItems(int item) const
    {
        QStringList out;
        for (const TBase& r : store.table())
            out << r.text(item).toString();
        return out;
    }

    QTemporaryDir dir;
    QString path;
    RecordingMessages messages;
    ReloadingHost host;
    // Declared after messages and host, which it takes by reference. Members are built in
    // declaration order, so both exist when the store is built.
    CollectionStore store{messages, host};
};

}  // namespace

TEST_F(FilingTest, SetRecordsFieldChangesFileAndMemoryTogether)
{
    // The record indices may come in any order. Each listed record gets the same value in memory
    // and in the file.
    ASSERT_TRUE(SetRecordsField(store, columnOfItem(Item::Kind), "a,\"b\"", {3, 0}));
    const QStringList expected{"a,\"b\"", "小説", "漫画", "a,\"b\""};  // stored as given
    EXPECT_EQ(memoryItems(Item::Kind), expected);
    EXPECT_EQ(fileItems(Item::Kind), expected);
    // An empty user category reads back as the root.
    ASSERT_TRUE(SetRecordsField(store, columnOfItem(Item::UKNO), QString(), {0}));
    // Record 3 never had a user category and also reads 0. Record 0 was just cleared.
    EXPECT_EQ(memoryItems(Item::UKNO), (QStringList{"0", "2", "4", "0"}));
    EXPECT_EQ(fileItems(Item::UKNO), memoryItems(Item::UKNO));
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(host.shownStamp.size() > 0);
}

TEST_F(FilingTest, SetRecordsFieldAbandonsOnANewerFileAndRebuildsALostOne)
{
    // Another writer: nothing of ours is written, the other's data is loaded.
    QString other = decodeText(readFile(path));
    // The file is changed from outside, with C becoming D. Its time is pushed ten seconds ahead,
    // so it is newer than the copy the store loaded.
    other.replace(u'C', u'D');
    writeFile(path, utf16(other));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    f.close();
    // The write is refused, and the main data is reloaded once, which brings in D. Record 3's user
    // category is still unset and reads 0.
    EXPECT_FALSE(SetRecordsField(store, columnOfItem(Item::UKNO), "7", {3}));
    EXPECT_EQ(host.mainLoads, 1);
    EXPECT_EQ(memoryItems(Item::Title), (QStringList{"A", "A", "B", "D"}));
    EXPECT_EQ(fileItems(Item::UKNO), (QStringList{"2", "2", "4", "0"}));

    // A lost file is rebuilt from memory, then changed.
    messages.clear();
    // With the file gone, the store writes its memory back, including the reloaded D, and then
    // applies the change. It reports both the loss and the recovery.
    QFile::remove(path);
    EXPECT_TRUE(SetRecordsField(store, columnOfItem(Item::UKNO), "7", {3}));
    EXPECT_EQ(fileItems(Item::Title), (QStringList{"A", "A", "B", "D"}));
    EXPECT_EQ(fileItems(Item::UKNO), (QStringList{"2", "2", "4", "7"}));
    EXPECT_EQ(messages.texts().size(), 2);  // lost, recovered
}

TEST_F(FilingTest, DeletingAFolderSendsItsSubfoldersVolumesToTheRoot)
{
    const UserCategoryTree tree = shelves();  // 本棚(1) holds 上段(2) and 下段(4)
    // subtreeNumbers(1) gives 2, 4 and 1. Volumes filed under any of them go to 0: v0 and v1 from
    // 2, v2 from 4.
    ASSERT_TRUE(returnVolumesToRoot(store, tree.subtreeNumbers(1)));
    EXPECT_EQ(fileItems(Item::UKNO), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(FilingTest, DropsGiveTheVolumesTheNodesValues)
{
    // Onto a folder: filed there.
    ASSERT_TRUE(fileVolumesUnderNode(store, {{"3", Item::UKNO}}, {0, 1, 2}, messages));
    EXPECT_EQ(fileItems(Item::UKNO), (QStringList{"3", "3", "3", "0"}));
    // Onto a node of a two-level tree: each level's item takes its caption.
    ASSERT_TRUE(fileVolumesUnderNode(store, {{"b", Item::Author1}, {"漫画", Item::Kind}}, {0}, messages));
    EXPECT_EQ(fileItems(Item::Kind), (QStringList{"漫画", "小説", "漫画", "漫画"}));
    EXPECT_EQ(fileItems(Item::Author1), (QStringList{"b", "a", "b", "c"}));
    EXPECT_TRUE(messages.messages.isEmpty());

    // Onto a title: the identity items that count are taken over.
    TitleIdentity identity;
    identity.switched[0] = true;  // title
    identity.switched[2] = true;  // author 1
    // Volume 3 takes title B and author b from volume 2. Only the items switched on in identity
    // are copied.
    ASSERT_TRUE(groupVolumesWithTitle(store, 2, {3}, identity, messages));
    EXPECT_EQ(fileItems(Item::Title), (QStringList{"A", "A", "B", "B"}));
    EXPECT_EQ(fileItems(Item::Author1), (QStringList{"b", "a", "b", "b"}));

    // A failure says so.
    setInjectedWriteFailure("No space left on device");
    // While a write failure is injected, the drop fails and the last message is the move-failure
    // text. Clearing the injection right after keeps it out of later writes.
    EXPECT_FALSE(fileVolumesUnderNode(store, {{"9", Item::UKNO}}, {0}, messages));
    setInjectedWriteFailure({});
    EXPECT_EQ(messages.texts().last(), moveFailedMessage());
}
