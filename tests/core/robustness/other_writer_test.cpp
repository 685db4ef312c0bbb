// Another process rewrites the collection file between the program's load
// and its change, within the same second and at the same length. The change
// must be abandoned with the newer-data message and the other writer's data
// kept, on disk and in the reloaded table.

#include "collection/collection_store.h"
#include "collection/file_stamp.h"
#include "core/collection/collection_test_support.h"
#include "robustness_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace quillery;
using namespace quillery::test;

namespace {

// The only message the store may show in any of the cases; the whole list is compared, so a second
// message after it (a save error, say) fails the test too.
const QString kNewerFile = QStringLiteral("最新のデータが存在します。\r\n現在の処理を中止し、最新のデータを表示します。");

// One way to rewrite the collection behind the store's back. command builds the child's arguments
// from the data folder and the collection path, runsTheProgram makes programOr start the
// command-line program instead of the write loop, and keepsTheSecond marks a writer whose rewrite
// leaves the file stamp equal to the store's load stamp.
struct OtherWriter {
    const char* name;
    std::function<QStringList(const QString& dataFolder, const QString& collection)> command;
    bool runsTheProgram;
    bool keepsTheSecond = false;
};

// One change the store is asked to make after the rewrite; apply returns the store's own result,
// which must be false in every case.
struct Change {
    const char* name;
    std::function<bool(CollectionStore&)> apply;
};

// Chooses between the two executables named by the build macros; the %1 form turns either of them
// into a QString.
QString programOr(const OtherWriter& w)
{
    return QStringLiteral("%1").arg(w.runsTheProgram ? QUILLERY_CLI : QUILLERY_WRITE_LOOP);
}

// Both titles have the same length, so the file keeps its size.
const QString kOldTitle = QStringLiteral("題名 000003");
// kOldTitle is the title generatedCollectionLines gives volume 3, so each writer's change lands on
// the record the test reads back at table index 3.
const QString kOtherTitle = QStringLiteral("別題 000003");

// Only in_place sets keepsTheSecond; replaced and in_place differ just in the last argument given
// to the write loop.
const OtherWriter kWriters[] = {
    {"replaced", [](const QString&, const QString& c) { return QStringList{"rewrite", c, kOldTitle, kOtherTitle, "rename"}; }, false},
    {"in_place", [](const QString&, const QString& c) { return QStringList{"rewrite", c, kOldTitle, kOtherTitle, "inplace"}; }, false, true},
    {"second_program", [](const QString& d, const QString&) { return QStringList{"--data", d, "edit", "3", "--set", "Title=" + kOtherTitle}; }, true},
};

const Change kChanges[] = {
    {"append", [](CollectionStore& s) { return s.AppendRecord(titleLine("新しい巻")); }},
    {"replace", [](CollectionStore& s) { return s.ReplaceRecord(titleLine("書き換え"), 10); }},
    {"delete", [](CollectionStore& s) { return s.DeleteRecords({20, 5}); }},
};

// The tuple holds an index into kWriters and one into kChanges; Combine of the two ranges runs all
// nine pairs.
class OtherWriterTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

// The order matters: the store loads first, the other writer runs next, and the change comes last.
// A change made before the rewrite would have nothing newer to detect.
TEST_P(OtherWriterTest, ChangeIsAbandonedAndOtherWritersDataKept)
{
    const OtherWriter& writer = kWriters[std::get<0>(GetParam())];
    const Change& change = kChanges[std::get<1>(GetParam())];
    QTemporaryDir dir;
    const QString dataFolder = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    const QString collection = dataFolder + "/BaseData.dat";
    // A collection of 50 generated volumes; its size stays fixed under every writer, which is what
    // the size check after the rewrite relies on.
    const QByteArray original = collectionBytes(generatedCollectionLines(50));
    writeFile(collection, original);

    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store(messages, host);
    // The host reloads through this pointer when the store abandons a change; mainLoads counts
    // those loads.
    host.store = &store;
    store.setCollectionPath(collection);
    ASSERT_TRUE(store.LoadCollection());
    ASSERT_EQ(store.table()[3].text(Item::Title), kOldTitle);

    const Finished other = runToEnd(programOr(writer), writer.command(dataFolder, collection),
                                    childEnvironment(dir.filePath("home")));
    ASSERT_EQ(other.exitCode, 0) << other.standardError.toStdString();
    const QByteArray written = readFile(collection);
    // These two checks guard the setup rather than the store: the rewrite must have changed bytes
    // while keeping the length.
    ASSERT_EQ(written.size(), original.size());
    ASSERT_NE(written, original);
    if (writer.keepsTheSecond)
        ASSERT_EQ(FileStamp(collection), store.loadStamp()) << "the stamp alone cannot tell the files apart";

    // The writer and change names are printed because a failure would otherwise not tell which of
    // the nine pairs broke.
    EXPECT_FALSE(change.apply(store)) << writer.name << " / " << change.name;
    EXPECT_EQ(messages.texts(), QStringList{kNewerFile});
    // The bytes must still be the other writer's, so the store wrote nothing before it gave up.
    EXPECT_EQ(readFile(collection), written) << "the other writer's data was overwritten";
    EXPECT_EQ(host.mainLoads, 1);
    // The table is compared after the reload: still 50 volumes, now with the other writer's title
    // at index 3.
    ASSERT_EQ(store.table().size(), 50u);
    EXPECT_EQ(store.table()[3].text(Item::Title), kOtherTitle);
}

// The name joins the two case names, for example replaced_then_append.
INSTANTIATE_TEST_SUITE_P(Cases, OtherWriterTest,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3)),
                         [](const auto& info) {
                             return std::string(kWriters[std::get<0>(info.param)].name) + "_then_" +
                                    kChanges[std::get<1>(info.param)].name;
                         });

}  // namespace
