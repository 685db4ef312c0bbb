/*
 * Exercises Inport, which imports collection-format lines into a loaded store, with its duplicate
 * check, overwrite, stop and write rules. A test writes lines to a file in the fixture's folder
 * and runs Inport with rules, settings, messages and a progress object. It then reads the store
 * table, and sometimes the reloaded collection file, to see what was added, skipped or
 * overwritten. A duplicate is found through a key built from the chosen key items: with overwrite
 * the first volume with an equal key is rewritten in place, and otherwise the line is skipped.
 */
#include "exchange/duplicate_index.h"
#include "exchange/inport.h"
#include "exchange/record_file_writer.h"
#include "exchange_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Records the calls of the import and asks to stop once a given number of
// lines is done, as the wait window's stop button would.
class ScriptedProgress : public ImportProgress {
public:
    qint64 stopAfter = -1;
    QStringList calls;
    // Clears the stop whenever the window is shown, so each import starts without a stop.
    void show(const QString& caption) override
    {
        calls << "show " + caption;
        m_stop = false;
    }
    // Asks to stop once the count of done lines equals stopAfter; the default of -1 never matches.
    void progress(qint64 done, qint64 total) override
    {
        calls << QStringLiteral("%1/%2").arg(done).arg(total);
        if (done == stopAfter)
            m_stop = true;
    }
    bool stopRequested() const override { return m_stop; }
    void close() override { calls << "close"; }

private:
    bool m_stop = false;
};

// Volume defaults to "1" so that the single-volume marker does not fill it.
QString volumeLine(const QString& isbn, const QString& title, const QString& volume = "1",
                   const QString& memo = {})
{
    return importLine({{Item::ISBN, isbn}, {Item::Title, title}, {Item::Volume, volume}, {Item::Memo, memo}});
}

class InportTest : public ::testing::Test {
protected:
    explicit InportTest(const QStringList& collection = {}) : data(collection) {}

    // The lines are joined with CRLF and written as UTF-8. The last ImportContext argument is the
    // caption passed to show, which appears as "show Quillery" in the call log.
    ImportOutcome import(const QStringList& lines, bool ver1 = false)
    {
        const QString file = data.path("import.csv");
        writeFile(file, joinLinesCrLf(lines).toUtf8());
        return Inport(file, ver1, ImportContext{data.store, rules, settings, data.messages, progress, "Quillery"});
    }
    QStringList field(int item) const
    {
        QStringList out;
        for (const TBase& r : data.store.table())
            out << r.text(item).toString();
        return out;
    }
    // settings.keyItems is indexed by position in kDuplicateKeyItems, not by item number, so each
    // item is first looked up in that list.
    void keysOnly(std::initializer_list<int> items)
    {
        settings.keyItems.fill(false);
        for (int item : items)
            settings.keyItems[size_t(std::find(kDuplicateKeyItems.begin(), kDuplicateKeyItems.end(), item)
                                     - kDuplicateKeyItems.begin())] = true;
    }

    DataFolderFixture data;
    ImportRules rules;
    ImportSettings settings;
    ScriptedProgress progress;
};

// The second run skips all three lines, the one skipped before included. The third run's "41-01"
// matches A once its hyphens are dropped, and the titles are rewritten in place without changing
// their order. Reloading shows the file agrees with the table.
TEST_F(InportTest, SameFileTwiceAddsOnceThenOverwritesInPlace)
{
    keysOnly({Item::ISBN});
    const QStringList file = {volumeLine("4-10-1", "A"), volumeLine("4101", "B"), volumeLine("4-20", "C")};
    ImportOutcome first = import(file);
    EXPECT_EQ(first.added, 2);  // "4101" equals "4-10-1" without its hyphens
    EXPECT_EQ(first.skipped, 1);
    EXPECT_EQ(field(Item::Title), QStringList({"A", "C"}));

    ImportOutcome second = import(file);
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(second.skipped, 3);

    settings.overwrite = true;
    ImportOutcome third = import({volumeLine("4-20", "C2"), volumeLine("41-01", "A2")});
    EXPECT_EQ(third.overwritten, 2);
    EXPECT_EQ(field(Item::Title), QStringList({"A2", "C2"}));
    EXPECT_TRUE(data.messages.messages.isEmpty()) << data.messages.texts().join("|").toStdString();
    // The file holds what memory holds.
    data.store.LoadCollection();
    EXPECT_EQ(field(Item::Title), QStringList({"A2", "C2"}));
}

TEST_F(InportTest, OverwriteHitsTheFirstEqualVolumeIncludingOnesAddedEarlier)
{
    keysOnly({Item::Title});
    settings.overwrite = true;
    const ImportOutcome o = import({volumeLine("1", "X"), volumeLine("2", "Y"), volumeLine("3", "X"),
                                    volumeLine("4", "X")});
    EXPECT_EQ(o.added, 2);
    EXPECT_EQ(o.overwritten, 2);
    EXPECT_EQ(field(Item::ISBN), QStringList({"4", "2"}));
    EXPECT_EQ(field(Item::Title), QStringList({"X", "Y"}));
}

class InportIntoCollectionTest : public InportTest {
protected:
    InportIntoCollectionTest()
        : InportTest({volumeLine("1", "A", "1"), volumeLine("2", "AB", "C"), volumeLine("3", "A", "BC"),
                      volumeLine("4", "AB", "C")})
    {
    }
};

TEST_F(InportIntoCollectionTest, KeysAreConcatenatedWithoutSeparators)
{
    keysOnly({Item::Title, Item::Volume});
    settings.overwrite = true;
    const ImportOutcome o = import({volumeLine("new", "A", "BC", "rewritten")});
    EXPECT_EQ(o.overwritten, 1);
    // "A"+"BC" equals "AB"+"C", and position 1 comes first.
    EXPECT_EQ(field(Item::Memo), QStringList({"", "rewritten", "", ""}));
    // Rewriting a volume keeps its BRNO.
    EXPECT_EQ(data.store.table()[1].BRNO, 1);
}

// With no key item every key is empty, so both lines rewrite position 0, and the last one leaves
// ISBN "y".
TEST_F(InportIntoCollectionTest, WithNoKeyItemEveryLineMatchesTheFirstVolume)
{
    keysOnly({});
    settings.overwrite = true;
    const ImportOutcome o = import({volumeLine("x", "P"), volumeLine("y", "Q")});
    EXPECT_EQ(o.overwritten, 2);
    EXPECT_EQ(field(Item::ISBN), QStringList({"y", "2", "3", "4"}));
}

// Both lines are added after the four stored volumes, and BRNO goes on from the table, so the last
// one is 5.
TEST_F(InportIntoCollectionTest, WithoutTheCheckEveryLineIsAdded)
{
    settings.check = false;
    const ImportOutcome o = import({volumeLine("1", "A", "1"), volumeLine("1", "A", "1")});
    EXPECT_EQ(o.added, 2);
    EXPECT_EQ(data.store.table().size(), 6u);
    EXPECT_EQ(data.store.table()[5].BRNO, 5);
}

// The empty volume is stored as the marker. A second line with an empty volume and the same title
// then matches the stored volume and is skipped.
TEST_F(InportTest, EmptyVolumeMatchesTheSingleVolumeMarker)
{
    keysOnly({Item::Title, Item::Volume});
    rules.singleVolumeMarker = "単巻";
    import({volumeLine("1", "T", "")});
    EXPECT_EQ(field(Item::Volume), QStringList({"単巻"}));
    const ImportOutcome again = import({volumeLine("2", "T", "")});
    EXPECT_EQ(again.skipped, 1);
}

// The long line has edition "3" and becomes "3版"; the short line has no edition. Importing the
// file again skips both lines, since their keys are built from the converted fields.
TEST_F(InportTest, Ver1FileImportedTwiceIsFoundAgain)
{
    QStringList longLine;
    for (int k = 0; k < 37; ++k)
        longLine << QStringLiteral("f%1").arg(k);
    longLine[28] = "3";
    QStringList shortLine = longLine.mid(0, 17);
    shortLine[1] = "short title";
    const QStringList file = {quotedLine(longLine), quotedLine(shortLine)};
    EXPECT_EQ(import(file, true).added, 2);
    EXPECT_EQ(field(Item::Edition), QStringList({"3版", ""}));
    EXPECT_EQ(import(file, true).skipped, 2);
}

TEST_F(InportTest, EmptyLinesAreSkippedSilentlyAndCountInLineNumbers)
{
    const ImportOutcome o = import({volumeLine("1", "A"), "", "   ", volumeLine("2", "B"), "\"only\",\"three\",\"fields\"",
                                    volumeLine("3", "C")});
    EXPECT_EQ(o.added, 2);
    EXPECT_EQ(o.failedLine, 5);
    EXPECT_TRUE(o.written);
    ASSERT_EQ(data.messages.messages.size(), 1);
    EXPECT_EQ(data.messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(data.messages.messages[0].text, data.path("import.csv") + "\r\n5番目のデータを確認してください");
    EXPECT_EQ(data.messages.messages[0].caption, "エラーが発生しました");
    // What came before the failing line is in the file.
    data.store.LoadCollection();
    EXPECT_EQ(field(Item::Title), QStringList({"A", "B"}));
    EXPECT_TRUE(progress.calls.contains("close"));
}

TEST_F(InportTest, StopLeavesTheRestOutAndWritesWhatWasImported)
{
    progress.stopAfter = 2;
    const ImportOutcome o = import({volumeLine("1", "A"), volumeLine("2", "B"), volumeLine("3", "C")});
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.added, 2);
    // After 2/3 the stop is set and the third line is not imported. The two lines already done are
    // written to the file.
    EXPECT_EQ(progress.calls, QStringList({"show Quillery", "1/3", "2/3"}));  // the stop closed the window
    data.store.LoadCollection();
    EXPECT_EQ(field(Item::Title), QStringList({"A", "B"}));
}

// A stop flag set before the import is cleared when the progress is shown, so the import runs and
// adds its line.
TEST_F(InportTest, OpeningTheDisplayClearsAnEarlierStop)
{
    StopFlag flag;
    flag.set();
    SilentImportProgress silent(flag);
    const QString file = data.path("import.csv");
    writeFile(file, volumeLine("1", "A").toUtf8());
    const ImportOutcome o = Inport(file, false, ImportContext{data.store, rules, settings, data.messages, silent});
    EXPECT_EQ(o.added, 1);
    EXPECT_FALSE(flag.isSet());
}

// For a missing file, fileFound is false, the progress is never shown and no message is given.
TEST_F(InportTest, MissingFileDoesNothing)
{
    const ImportOutcome o = Inport(data.path("absent.csv"), false,
                                   ImportContext{data.store, rules, settings, data.messages, progress});
    EXPECT_FALSE(o.fileFound);
    EXPECT_TRUE(progress.calls.isEmpty());
    EXPECT_TRUE(data.messages.messages.isEmpty());
}

class InportWriteTest : public InportTest {
protected:
    InportWriteTest() : InportTest({volumeLine("1", "old")}) {}
    // Clears the injected failure even when a test ends early, so later tests write normally.
    void TearDown() override { setInjectedWriteFailure({}); }
};

// With the write failing, the file keeps its bytes, the table goes back to "old", and one message
// carries the failure text.
TEST_F(InportWriteTest, FailedWriteLeavesFileAndTableAsTheyWere)
{
    const QByteArray before = readFile(data.collectionPath());
    setInjectedWriteFailure("disk full");
    const ImportOutcome o = import({volumeLine("2", "new")});
    setInjectedWriteFailure({});
    EXPECT_FALSE(o.written);
    EXPECT_EQ(readFile(data.collectionPath()), before);
    EXPECT_EQ(field(Item::Title), QStringList({"old"}));
    ASSERT_EQ(data.messages.messages.size(), 1);
    EXPECT_TRUE(data.messages.messages[0].text.contains("disk full"));
}

// The file is changed on disk after it was loaded, so the import is abandoned. The host's main
// load is asked for once, and the table then holds both volumes of the changed file.
TEST_F(InportWriteTest, CollectionChangedBehindOurBackIsNotWrittenOver)
{
    writeFile(data.collectionPath(), utf16(volumeLine("1", "old") + "\r\n" + volumeLine("9", "other") + "\r\n"));
    const ImportOutcome o = import({volumeLine("2", "new")});
    EXPECT_TRUE(o.abandoned);
    EXPECT_EQ(data.host.mainLoads, 1);
    EXPECT_EQ(field(Item::Title), QStringList({"old", "other"}));
}

// The title is trimmed and its comma and quotes made full width, and the month is padded. UKNO is
// stored as "0", and the empty volume and read state take their defaults.
TEST_F(InportWriteTest, CurrentFormatLinesAreStoredNormalised)
{
    import({importLine({{Item::ISBN, "7"}, {Item::Title, " 題, \"名\""}, {Item::FirstM, "3"}, {Item::UKNO, "4"}})});
    const TBase& r = data.store.table().back();
    EXPECT_EQ(r.text(Item::Title), u"題， ”名”");
    EXPECT_EQ(r.text(Item::FirstM), u"03");
    EXPECT_EQ(r.text(Item::UKNO), u"0");
    EXPECT_EQ(r.text(Item::Volume), u"ONLY ONE");
    EXPECT_EQ(r.text(Item::Read), u"既読");
}

// find gives the lowest position holding the key, as a scan from position 0 would; keys[1] selects
// the title here.
TEST(DuplicateIndex, AnswersAsASearchFromTheFirstVolume)
{
    RecordTable table(5);
    const QString titles[] = {"A", "B", "A", "C", "B"};
    for (int p = 0; p < 5; ++p) {
        table[size_t(p)].BRNO = p;
        table[size_t(p)].setText(Item::Title, titles[p]);
    }
    DuplicateKeyItems keys{};
    keys[1] = true;
    DuplicateIndex index(table, keys);
    EXPECT_EQ(index.find("A"), 0);
    EXPECT_EQ(index.find("B"), 1);
    EXPECT_EQ(index.find("D"), std::nullopt);
    // A rewrite that changes a key moves both first positions.
    const QString oldKey = duplicateKeyOfRecord(table[0], keys);
    table[0].setText(Item::Title, u"C");
    index.replaced(table, 0, oldKey);
    EXPECT_EQ(index.find("A"), 2);
    EXPECT_EQ(index.find("C"), 0);
}

}  // namespace

namespace {

TEST(InportIntoDataFolder, ReadsRulesAndSettingsFromTheFolder)
{
    DataFolderFixture data({volumeLine("1", "A")});
    const DataFolderPaths folder = DataFolderPaths::forFolder(data.folder());
    writeFile(folder.itemNames, utf16("[BaseSub]\r\n5=単巻\r\n"));
    writeFile(folder.settings,
              utf16("[Entry]\r\nReadSet=未読\r\n\r\n[Inport]\r\nCheck=1\r\n0=1\r\n1=0\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n6=0\r\n"
                    "7=0\r\nOverWrite=1\r\n"));
    writeFile(folder.codeTables[1], utf16("[Code2]\r\n1=文庫本\r\n"));
    const QString file = data.path("in.csv");
    writeFile(file, (importLine({{Item::ISBN, "1"}, {Item::Title, "A2"}}) + "\r\n"
                     + importLine({{Item::ISBN, "2"}, {Item::KindCD, "0193"}}))
                        .toUtf8());
    SilentImportProgress progress;
    const ImportOutcome o = InportIntoDataFolder(file, false, folder, data.store, data.messages, progress);
    EXPECT_EQ(o.overwritten, 1);
    EXPECT_EQ(o.added, 1);
    const RecordTable& t = data.store.table();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text(Item::Title), u"A2");
    EXPECT_EQ(t[1].text(Item::Volume), u"単巻");
    EXPECT_EQ(t[1].text(Item::Read), u"未読");
    EXPECT_EQ(t[1].text(Item::Size), u"文庫本");
}

// Volumes with a classification code: the code fills an empty Size of an
// imported line, while a stored volume may have kept its Size empty.
class InportClassifiedTest : public InportTest {
protected:
    InportClassifiedTest()
        : InportTest({classified("4-10", "", "stored1"), classified("4-20", "文庫", "stored2")})
    {
    }
    static QString classified(const QString& isbn, const QString& size, const QString& memo)
    {
        return lineWith({{Item::ISBN, isbn}, {Item::Title, "坊っちゃん"}, {Item::Volume, "1"}, {Item::KindCD, "0193"},
                         {Item::Size, size}, {Item::Memo, memo}, {Item::UKNO, "0"}});
    }
};

// The first two lines overwrite the stored volumes and the third is added, so the file ends with
// exactly three lines.
TEST_F(InportClassifiedTest, LineMatchesByItsKeyBeforeOrAfterTheCodeFillsSize)
{
    settings.overwrite = true;
    const ImportOutcome o = import({classified("4-10", "", "new1"),    // Size empty, as stored
                                    classified("4-20", "", "new2"),    // Size from the code, as stored
                                    classified("4-10", "B6", "new3")});  // another Size: a new volume
    EXPECT_EQ(o.overwritten, 2);
    EXPECT_EQ(o.added, 1);
    EXPECT_EQ(field(Item::Memo), QStringList({"new1", "new2", "new3"}));
    EXPECT_EQ(field(Item::Size), QStringList({"文庫", "文庫", "B6"}));
    EXPECT_EQ(splitLines(decodeText(readFile(data.collectionPath()))).size(), 3);
}

// The store is exported with SaveRecordsAs and imported again. Both volumes are found, nothing is
// added, and the collection file keeps every byte.
TEST_F(InportClassifiedTest, OwnExportImportedAgainFindsEveryVolume)
{
    const QString exported = data.path("export.csv");
    ASSERT_TRUE(SaveRecordsAs(data.store.table(), exported, "UNICODE").ok);
    const QByteArray before = readFile(data.collectionPath());
    const ImportOutcome o = Inport(exported, false,
                                   ImportContext{data.store, rules, settings, data.messages, progress, "Quillery"});
    EXPECT_EQ(o.skipped, 2);
    EXPECT_EQ(o.added, 0);
    EXPECT_EQ(readFile(data.collectionPath()), before);
}

// The load stopped at a line it could not read: the table holds only the
// volumes before it, and writing it back would drop the rest of the file.
class InportAfterIncompleteLoadTest : public InportTest {
protected:
    InportAfterIncompleteLoadTest()
        : InportTest({volumeLine("1", "first"), "too,short", volumeLine("3", "after the bad line")})
    {
    }
};

// The import is refused with an error that names the collection file, and nothing is written.
// After the file is mended and loaded again, the same import adds its volume.
TEST_F(InportAfterIncompleteLoadTest, IsRefusedAndTheFileKeepsEveryLine)
{
    ASSERT_TRUE(data.store.loadIncomplete());
    ASSERT_EQ(data.store.table().size(), 1u);
    const QByteArray before = readFile(data.collectionPath());
    data.messages.clear();
    const ImportOutcome o = import({volumeLine("2", "imported")});
    EXPECT_TRUE(o.abandoned);
    EXPECT_FALSE(o.written);
    EXPECT_EQ(readFile(data.collectionPath()), before);
    EXPECT_EQ(field(Item::Title), QStringList({"first"}));
    ASSERT_EQ(data.messages.messages.size(), 1);
    EXPECT_EQ(data.messages.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(data.messages.messages[0].text.contains(data.collectionPath()));
    EXPECT_TRUE(data.messages.messages[0].text.contains("最後まで読み込めていない"));

    // Once the file is mended and loaded again, the import goes ahead.
    writeFile(data.collectionPath(), utf16(volumeLine("1", "first") + "\r\n"));
    ASSERT_TRUE(data.store.LoadCollection());
    EXPECT_FALSE(data.store.loadIncomplete());
    EXPECT_EQ(import({volumeLine("2", "imported")}).added, 1);
}

}  // namespace
