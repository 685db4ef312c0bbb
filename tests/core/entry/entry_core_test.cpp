/*
 * Tests the entry form's core work from the field values to the collection file: turning a form
 * into its stored comma line, building the fields for a new volume or a new title, reading entry
 * settings, and saving, propagating, deleting and filling from a fetched record. The store tests
 * run a real CollectionStore on a file in a temporary folder, wired to RecordingMessages and to a
 * StoreHost that reloads it when the main list asks. Each store test first saves its volumes
 * through add, then reads them back from the file itself, column by column, so every check sees
 * what was written rather than the store's memory.
 */
#include "collection/collection_store.h"
#include "collection/comma_text.h"
#include "entry/entry_settings.h"
#include "entry/fetched_fill.h"
#include "entry/volume_commands.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// VolumeFields is indexed by the item number itself, while the stored line is 0-based, which is
// why the file checks below use item - 1.
VolumeFields fieldsWith(std::initializer_list<std::pair<int, QString>> values)
{
    VolumeFields f;
    for (const auto& [item, text] : values)
        f[size_t(item)] = text;
    return f;
}

// The title grouping that the default item-list settings give; with it, Author1 is grouped and
// Series is not.
TitleIdentity defaultIdentity()
{
    return TitleIdentity::fromBaseSwitches(ItemListSettings());
}

// Stands in for the main window: a main-list reload just reloads the store and is counted, so a
// test can tell whether a save asked for one.
class StoreHost : public AppHost {
public:
    CollectionStore* store = nullptr;
    int mainLoads = 0;
    void runMainLoad() override
    {
        ++mainLoads;
        store->LoadCollection();
    }
    void showCollectionStamp(const QString&) override {}
};

class EntryStoreTest : public ::testing::Test {
protected:
    // Point the store at a file that does not exist yet and load it, so each test starts from an
    // empty collection.
    void SetUp() override
    {
        host.store = &store;
        store.setCollectionPath(dir.filePath("BaseData.dat"));
        store.LoadCollection();
    }

    // The file's lines, each as its fields.
    QList<QStringList> fileRecords() const
    {
        QList<QStringList> out;
        // Decoded from the file on disk rather than taken from the store, so the checks see
        // exactly what a save wrote.
        const QString text = decodeText(readFile(store.collectionPath()));
        for (QStringView line : splitLines(text))
            if (!line.isEmpty())
                out << splitCommaText(line);
        return out;
    }
    QStringList fileColumn(int item) const
    {
        QStringList out;
        for (const QStringList& r : fileRecords())
            out << r.value(item - 1);
        return out;
    }

    // Saves a new volume with no shown record, fails the test unless it was saved, and returns the
    // record the save made current.
    int add(const VolumeFields& fields)
    {
        VolumeFields f = fields;
        SaveRequest request;
        request.singleVolumeMarker = QStringLiteral("ONLY ONE");
        EXPECT_EQ(saveVolume(store, f, request, messages).result, SaveResult::Saved);
        return store.currentVolume();
    }

    // A request to save over the shown record: identitySnapshot is the title key of the values as
    // loaded, before any edits, and volumeList names records 0 to 2 as the title's volumes for
    // propagation.
    SaveRequest editRequest(int record, const VolumeFields& loaded, bool itemRevision)
    {
        SaveRequest r;
        r.shownRecord = record;
        r.singleVolumeMarker = QStringLiteral("ONLY ONE");
        r.itemRevision = itemRevision;
        r.identity = defaultIdentity();
        r.identitySnapshot = TitleKeyGet(loaded);
        r.volumeList = {0, 1, 2};
        return r;
    }

    // Members are built in declaration order, so messages and host exist before store takes them
    // in its constructor.
    QTemporaryDir dir;
    RecordingMessages messages;
    StoreHost host;
    CollectionStore store{messages, host};
};

}  // namespace

// ---- the saved line --------------------------------------------------------

TEST(EntryLine, SaveStoresTheFormsValuesInTheirStoredForm)
{
    struct Case {
        const char* what;
        int item;
        QString typed;
        QString stored;
    };
    // Each case sets one item alongside a padded title; h25 is an era year that is stored as 2013.
    const Case cases[] = {
        {"empty volume gets the marker", Item::Volume, "", "ONLY ONE"},
        {"volume kept", Item::Volume, "3", "3"},
        {"comma and quote replaced", Item::Author1, "山田, \"太郎\"", "山田， ”太郎”"},
        {"blanks trimmed", Item::Series, "  シリーズ \t", "シリーズ"},
        {"two-line memo", Item::Memo, "一行目\r\n二行目", "一行目$$二行目"},
        {"era year normalised", Item::FirstY, "h25", "2013"},
    };
    for (const Case& c : cases) {
        RecordingMessages messages;
        VolumeFields f = fieldsWith({{Item::Title, " 本 "}, {c.item, c.typed}});
        const QString line = prepareVolumeForSave(f, QStringLiteral("ONLY ONE"), messages);
        const QStringList fields = splitCommaText(line);
        // Every saved line has all its columns, whatever was typed.
        ASSERT_EQ(fields.size(), kLineColumns) << c.what;
        EXPECT_EQ(fields[Item::Title - 1], "本") << c.what;
        EXPECT_EQ(fields[c.item - 1], c.stored) << c.what;
    }
}

TEST(EntryLine, DatesAreNormalisedAndTheFormTakesTheResult)
{
    RecordingMessages messages;
    VolumeFields f = fieldsWith({{Item::Title, "本"},
                                 {Item::FirstY, "h25"}, {Item::FirstM, "4"},
                                 {Item::ReadEndY, "2012"}, {Item::ReadEndM, "2"}, {Item::ReadEndD, "29"},
                                 {Item::Date4Y, "2013"}, {Item::Date4M, "2"}, {Item::Date4D, "30"},
                                 {Item::LendY, "13"}});
    prepareVolumeForSave(f, "ONLY ONE", messages);
    // The month 4 gains its leading zero, and a missing day is stored as **.
    EXPECT_EQ((QStringList{f[Item::FirstY], f[Item::FirstM], f[Item::FirstD]}), (QStringList{"2013", "04", "**"}));
    EXPECT_EQ((QStringList{f[Item::ReadEndY], f[Item::ReadEndM], f[Item::ReadEndD]}),
              (QStringList{"2012", "02", "29"}));
    EXPECT_TRUE(f[Item::Date4Y].isEmpty() && f[Item::Date4D].isEmpty());  // impossible date cleared silently
    // 2012-02-29 is a real leap day and is kept, while the two-digit lending year is cleared; the
    // one message expected is the four-digit-year one.
    EXPECT_TRUE(f[Item::LendY].isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"年は4桁で入力してください"});
}

TEST(EntryLine, TitleKeyAndSiblingLineTakeOnlyGroupedItemsFromTheForm)
{
    const VolumeFields form = fieldsWith({{Item::Title, "本"}, {Item::Author1, "新, 作者"}, {Item::Series, "S2"},
                                          {Item::Volume, "1"}, {Item::ISBN, "111"}});
    // The title key is a 13-field comma line; its third field holds the author, with the comma
    // made full-width as in the stored line.
    EXPECT_EQ(splitCommaText(TitleKeyGet(form)).value(2), "新， 作者");
    EXPECT_EQ(splitCommaText(TitleKeyGet(form)).size(), 13);

    TBase sibling;
    ASSERT_TRUE(ParseRecordLine(0, sibling, FormLineGet(fieldsWith({{Item::Title, "本"}, {Item::Author1, "旧"},
                                                                   {Item::Series, "S1"}, {Item::Volume, "2"},
                                                                   {Item::ISBN, "222"}}))));
    // The sibling keeps its own values except for the grouped items, which it takes from the form.
    const QStringList line = splitCommaText(SiblingLineGet(sibling, form, defaultIdentity()));
    EXPECT_EQ(line[Item::Author1 - 1], "新， 作者");  // grouped by default
    EXPECT_EQ(line[Item::Series - 1], "S1");  // column off: not grouped
    EXPECT_EQ(line[Item::Volume - 1], "2");
    EXPECT_EQ(line[Item::ISBN - 1], "222");
}

// ---- new volume and new title -----------------------------------------------

TEST(EntryNewVolume, DefaultsKeepGroupedItemsAndSetTheDefaults)
{
    const VolumeFields current = fieldsWith({{Item::Title, "本"}, {Item::Author1, "作者"}, {Item::Publication, "社"},
                                             {Item::Series, "S"}, {Item::ISBN, "111"}, {Item::Volume, "1"},
                                             {Item::UKNO, "7"}, {Item::Purachase, "未購入"}, {Item::Tax1, "5"},
                                             {Item::Read, "未読"}, {Item::Date4Y, "2000"}, {Item::Memo, "m"}});
    // With nothing carried over, only grouped items survive; Purachase, Tax1, Tax2 and Read get
    // the defaults of a default EntrySettings.
    std::array<bool, kEntryItemCount> carry{};
    const VolumeFields f = newVolumeFields(current, carry, defaultIdentity(), EntrySettings());
    EXPECT_EQ(f[Item::Title], "本");
    EXPECT_EQ(f[Item::Author1], "作者");
    EXPECT_EQ(f[Item::Publication], "社");
    EXPECT_EQ(f[Item::UKNO], "7");
    EXPECT_EQ(f[Item::Series], "");
    EXPECT_EQ(f[Item::ISBN], "");
    EXPECT_EQ(f[Item::Volume], "");
    EXPECT_EQ(f[Item::Memo], "");
    EXPECT_EQ(f[Item::Purachase], "購入");
    EXPECT_EQ(f[Item::Tax1], "0");
    EXPECT_EQ(f[Item::Tax2], "0");
    EXPECT_EQ(f[Item::Read], "既読");
    EXPECT_EQ(f[Item::Date4Y], "");

    carry[0] = carry[14] = carry[19] = true;  // ISBN, Series, Purachase carried over
    EntrySettings settings;
    settings.dateOutSet = true;
    // With dateOutSet on, the date passed in fills Date4 zero-padded: 5 March 2024 becomes 2024,
    // 03, 05.
    const VolumeFields g = newVolumeFields(current, carry, defaultIdentity(), settings, QDate(2024, 3, 5));
    EXPECT_EQ(g[Item::ISBN], "111");
    EXPECT_EQ(g[Item::Series], "S");
    EXPECT_EQ(g[Item::Purachase], "未購入");
    EXPECT_EQ((QStringList{g[Item::Date4Y], g[Item::Date4M], g[Item::Date4D]}), (QStringList{"2024", "03", "05"}));
}

TEST(EntryNewVolume, NewTitleClearsAllButTheDefaultsAndTheUserCategory)
{
    EntrySettings settings;
    settings.purachaseSet = "未購入";
    // Even the title is cleared, while UKNO stays and Purachase takes the configured 未購入.
    const VolumeFields f = newTitleFields(fieldsWith({{Item::Title, "本"}, {Item::UKNO, "3"}}), settings);
    EXPECT_EQ(f[Item::Title], "");
    EXPECT_EQ(f[Item::UKNO], "3");
    EXPECT_EQ(f[Item::Purachase], "未購入");
    EXPECT_EQ(f[Item::Read], "既読");
}

TEST(EntrySettingsFile, MissingKeysGiveDefaultsAndPresentOnesAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Setting.ini");
    // A missing file gives the defaults, with no carry-over and a window top of 0.
    const EntrySettings d = IniLoad(IniFile(path));
    EXPECT_FALSE(d.itemRevision);
    EXPECT_TRUE(d.imeOutSet);
    EXPECT_EQ(d.taxSet, "0");
    EXPECT_EQ(readVolumeClear(IniFile(path)), (std::array<bool, kEntryItemCount>{}));
    EXPECT_EQ(readEntryWindowPosition(IniFile(path)).top, 0);

    // The file is written in UTF-16, with the entry switches and the window box in two sections.
    writeFile(path, utf16("[Entry]\r\nItemRevision=1\r\nReadSet=未読\r\nVolumeClear45=1\r\n"
                          "[Entry Setting]\r\nTOP=40\r\nLeft=12\r\nWidth=900\r\nHeight=700\r\n"));
    const IniFile ini(path);
    EXPECT_TRUE(IniLoad(ini).itemRevision);
    EXPECT_EQ(IniLoad(ini).readSet, "未読");
    EXPECT_TRUE(readVolumeClear(ini)[45]);
    EXPECT_EQ(readEntryWindowPosition(ini).top, 40);
    EXPECT_EQ(readEntryWindowPosition(ini).left, 12);
    EXPECT_EQ(readEntryWindowPosition(ini).width, 900);
    EXPECT_EQ(readEntryWindowPosition(ini).height, 700);
}

// ---- save, propagation, delete ----------------------------------------------

TEST_F(EntryStoreTest, PropagationCopiesGroupedItemsOnlyWhenSwitchedOn)
{
    for (bool itemRevision : {false, true}) {
        SCOPED_TRACE(itemRevision);
        // Start each round from an empty file, so the second round does not see the first one's
        // volumes.
        QFile::remove(store.collectionPath());
        store.LoadCollection();
        for (const char* volume : {"1", "2", "3"})
            add(fieldsWith({{Item::Title, "本"}, {Item::Author1, "旧"}, {Item::Volume, volume}}));
        VolumeFields loaded = fieldsOfRecord(store.table()[1]);
        VolumeFields form = loaded;
        form[Item::Author1] = "新";
        form[Item::Memo] = "二巻だけ";
        // Only Author1 changed among the grouped items; with itemRevision on it reaches all three
        // volumes, with it off only the edited one, and Memo stays on its own volume either way.
        const SaveOutcome out = saveVolume(store, form, editRequest(1, loaded, itemRevision), messages);
        ASSERT_EQ(out.result, SaveResult::Saved);
        EXPECT_EQ(fileColumn(Item::Author1), itemRevision ? (QStringList{"新", "新", "新"}) : (QStringList{"旧", "新", "旧"}));
        EXPECT_EQ(fileColumn(Item::Memo), (QStringList{"", "二巻だけ", ""}));
        EXPECT_EQ(fileColumn(Item::Volume), (QStringList{"1", "2", "3"}));
    }
}

TEST_F(EntryStoreTest, ChangingANonGroupedIdentityItemCopiesNothingElse)
{
    for (const char* volume : {"1", "2", "3"})
        add(fieldsWith({{Item::Title, "本"}, {Item::Series, "S"}, {Item::Volume, volume}, {Item::ISBN, volume}}));
    VolumeFields loaded = fieldsOfRecord(store.table()[0]);
    VolumeFields form = loaded;
    // Series is not grouped, so even with itemRevision on only the edited volume changes, and ISBN
    // stays per volume.
    form[Item::Series] = "T";
    ASSERT_EQ(saveVolume(store, form, editRequest(0, loaded, true), messages).result, SaveResult::Saved);
    EXPECT_EQ(fileColumn(Item::Series), (QStringList{"T", "S", "S"}));
    EXPECT_EQ(fileColumn(Item::ISBN), (QStringList{"1", "2", "3"}));
}

TEST_F(EntryStoreTest, TitleCheckRefusesOnlyAVisibleForm)
{
    VolumeFields form = fieldsWith({{Item::Title, "  "}, {Item::ISBN, "9"}});
    SaveRequest request;
    request.titleCaption = "タイトル";
    request.singleVolumeMarker = "ONLY ONE";
    // A blank title on a visible form is refused with the caption in the message, and nothing is
    // written.
    EXPECT_EQ(saveVolume(store, form, request, messages).result, SaveResult::TitleMissing);
    EXPECT_EQ(messages.texts(), QStringList{"タイトルを入力して下さい"});
    EXPECT_TRUE(fileRecords().isEmpty());

    messages.clear();
    request.visible = false;
    // Hidden, the same form saves as record 0, and its empty volume gets the marker.
    const SaveOutcome out = saveVolume(store, form, request, messages);
    EXPECT_EQ(out.result, SaveResult::Saved);
    EXPECT_EQ(out.record, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(fileColumn(Item::ISBN), QStringList{"9"});
    EXPECT_EQ(fileColumn(Item::Volume), QStringList{"ONLY ONE"});
}

TEST_F(EntryStoreTest, AbandonedRewriteEndsTheSaveBeforePropagation)
{
    for (const char* volume : {"1", "2", "3"})
        add(fieldsWith({{Item::Title, "本"}, {Item::Author1, "旧"}, {Item::Volume, volume}}));
    VolumeFields loaded = fieldsOfRecord(store.table()[0]);
    // Another writer changes the file behind the store's back.
    QString other = decodeText(readFile(store.collectionPath()));
    other.replace("旧", "他");
    writeFile(store.collectionPath(), utf16(other + "\r\n"));
    VolumeFields form = loaded;
    form[Item::Author1] = "新";
    // The file no longer matches what the store loaded, so the save is abandoned after exactly one
    // main reload, and the other writer's values stay untouched because propagation never ran.
    EXPECT_EQ(saveVolume(store, form, editRequest(0, loaded, true), messages).result, SaveResult::Abandoned);
    EXPECT_EQ(host.mainLoads, 1);
    EXPECT_EQ(fileColumn(Item::Author1), (QStringList{"他", "他", "他"}));
}

TEST(EntryDelete, NextCurrentVolumeRule)
{
    struct Case {
        int deleted;
        std::vector<int> remaining;
        int next;
    };
    // The next current volume is the first remaining one, moved down by one if it stood after the
    // deleted record: deleting 2 turns 4 into 3, deleting 6 leaves 4 as it is, and no volumes left
    // gives -1.
    const Case cases[] = {
        {5, {}, -1},
        {2, {4, 7}, 3},  // the records behind the deleted one move down
        {6, {4, 7}, 4},
        {0, {1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextCurrentVolumeAfterDelete(c.deleted, c.remaining), c.next) << c.deleted;
}

TEST_F(EntryStoreTest, DeleteRemovesTheVolumeAndNamesTheNextCurrent)
{
    add(fieldsWith({{Item::Title, "他"}}));
    for (const char* volume : {"1", "2", "3"})
        add(fieldsWith({{Item::Title, "本"}, {Item::Volume, volume}}));
    // Record 0 is the other title; deleting record 2 leaves records 1 and 3, and 1 stands before
    // 2, so it stays 1.
    const DeleteOutcome out = deleteVolume(store, 2, {1, 2, 3});
    EXPECT_TRUE(out.deleted);
    EXPECT_EQ(out.nextCurrent, 1);
    EXPECT_EQ(fileColumn(Item::Volume), (QStringList{"ONLY ONE", "1", "3"}));
    // The other title had no other volume, so nothing becomes current and the two 本 lines remain.
    const DeleteOutcome last = deleteVolume(store, 0, {0});
    EXPECT_EQ(last.nextCurrent, -1);
    EXPECT_EQ(fileColumn(Item::Title), (QStringList{"本", "本"}));
}

// ---- fill from a fetched record ----------------------------------------------

TEST(EntryFetchedFill, FillsOnlyEmptyPermittedFields)
{
    QTemporaryDir dir;
    const QString exchange = dir.filePath("Temp.dat");
    VolumeFields fetched = fieldsWith({{Item::ISBN, "9784000000000"}, {Item::Title, "取得題名"}, {Item::Author1, "取得作者"},
                                       {Item::Publication, "取得社"}, {Item::FirstY, "2001"}, {Item::FirstM, "02"},
                                       {Item::FirstD, "03"}, {Item::Cavinet, "棚"}});
    // The fetched record reaches the form only through an exchange file, written in UTF-16 with a
    // CRLF ending and loaded back.
    writeFile(exchange, utf16(FormLineGet(fetched) + "\r\n"));
    RecordTable lookup;
    RecordingMessages messages;
    ASSERT_TRUE(LoadExchangeRecords(exchange, lookup, messages));
    ASSERT_EQ(lookup.size(), 1u);

    const QString ini = dir.filePath("ItemDownload.ini");
    // Permission key 1 is switched off, so the title is not filled even though the form's title is
    // empty.
    writeFile(ini, utf16("[sDownload]\r\n1=0\r\n"));
    VolumeFields form = fieldsWith({{Item::Author1, "手入力"}, {Item::FirstY, "1999"}});
    fillEmptyFields(form, lookup[0], readDownloadPermissions(IniFile(ini)));
    EXPECT_EQ(form[Item::Title], "");             // key "1" off
    EXPECT_EQ(form[Item::Author1], "手入力");     // never overwritten
    EXPECT_EQ(form[Item::ISBN], "9784000000000");
    EXPECT_EQ(form[Item::Publication], "取得社");
    EXPECT_EQ((QStringList{form[Item::FirstY], form[Item::FirstM], form[Item::FirstD]}),
              (QStringList{"1999", "02", "03"}));  // a date part by part
    EXPECT_EQ(form[Item::Cavinet], "");           // index 33: never fetched
}
