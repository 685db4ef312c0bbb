/*
 * Tests SortCollection, which reorders the records of a loaded CollectionStore by a list of keys,
 * each an item and a direction, renumbers them and rewrites the file. Ties keep the order they
 * had, and a key whose item is 0 is passed over. Failure cases check that a file changed by
 * another writer, a failed write or a load that stopped early leave the file as it was. A last
 * test stores keys with writeDataSortKeys in an IniFile and reads them back with readDataSortKeys.
 */
#include "revise/data_sort.h"

#include "core/collection/collection_test_support.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

struct Volume {
    QString title, publication, volume;
};

class DataSortTest : public ::testing::Test {
protected:
    // Can be called again in the same test: it rewrites the file and reloads, so each case sorts
    // the same starting records.
    void load(const QList<Volume>& volumes)
    {
        path = dir.filePath("BaseData.dat");
        host.store = &store;
        store.setCollectionPath(path);
        QString text;
        for (const Volume& v : volumes)
            text += lineWith({{Item::Title, v.title}, {Item::Publication, v.publication}, {Item::Volume, v.volume}})
                    + "\r\n";
        writeFile(path, utf16(text));
        ASSERT_TRUE(store.LoadCollection());
    }
    // Title and volume of each record, in record order.
    QStringList order() const
    {
        // Title and volume are joined, so a record with title "b" and volume "1" reads as "b1".
        QStringList out;
        for (const TBase& r : store.table())
            out << r.text(Item::Title).toString() + r.text(Item::Volume).toString();
        return out;
    }
    // Copies the given keys into the leading entries of the fixed-size array; later entries keep
    // the value a default-constructed DataSortKeys holds.
    static DataSortKeys keys(std::initializer_list<DataSortKey> given)
    {
        DataSortKeys k;
        std::copy(given.begin(), given.end(), k.begin());
        return k;
    }

    QTemporaryDir dir;
    QString path;
    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store{messages, host};
};

// Two records read as "b1" but differ in publication, so their order after a sort shows whether
// ties were kept; sorted by publication then title, P1 gives a1, a3, b2, b1 and P2 gives a2, b1.
const QList<Volume> kShelf = {
    {"b", "P2", "1"}, {"a", "P1", "1"}, {"b", "P1", "2"}, {"a", "P2", "2"}, {"b", "P1", "1"}, {"a", "P1", "3"},
};

}  // namespace

TEST_F(DataSortTest, SortsByKeyOneFirstAndKeepsTiesInOrder)
{
    struct Case {
        const char* name;
        DataSortKeys keys;
        QStringList expected;
    };
    const Case cases[] = {
        {"no key: present order", keys({}), {"b1", "a1", "b2", "a2", "b1", "a3"}},
        {"publisher, then title; ties keep their order",
         keys({{Item::Publication, true}, {Item::Title, true}}),
         {"a1", "a3", "b2", "b1", "a2", "b1"}},
        {"publisher descending only", keys({{Item::Publication, false}, {Item::Title, true}}),
         {"a2", "b1", "a1", "a3", "b2", "b1"}},
        {"title, volume descending", keys({{Item::Title, true}, {Item::Volume, false}}),
         {"a3", "a2", "a1", "b2", "b1", "b1"}},
        {"an empty key between others is skipped", keys({{Item::Title, true}, {0, false}, {Item::Volume, true}}),
         {"a1", "a2", "a3", "b1", "b1", "b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(kShelf);
        ASSERT_TRUE(SortCollection(store, c.keys, messages));
        EXPECT_EQ(order(), c.expected);
        // After a sort, BRNO of each record equals its position in the table.
        for (size_t r = 0; r < store.table().size(); ++r)
            EXPECT_EQ(store.table()[r].BRNO, int(r));
        // The file holds the new order: a fresh load agrees.
        ASSERT_TRUE(store.LoadCollection());
        EXPECT_EQ(order(), c.expected);
    }
    // Messages are never cleared in this loop, so an empty list means no case reported anything.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataSortTest, TiesKeepTheirRelativeOrderAcrossTheFile)
{
    // Records equal in every key are told apart by a field no key looks at.
    load({{"x", "P", "3"}, {"y", "P", "9"}, {"x", "P", "1"}, {"x", "P", "2"}});
    // The three x records are equal in both keys; they keep the file order 3, 1, 2 and volume
    // plays no part.
    ASSERT_TRUE(SortCollection(store, keys({{Item::Publication, true}, {Item::Title, true}}), messages));
    EXPECT_EQ(order(), (QStringList{"x3", "x1", "x2", "y9"}));
}

TEST_F(DataSortTest, AFileChangedByAnotherWriterIsNotOverwritten)
{
    load(kShelf);
    // The file now holds a single other record, so it no longer matches the loaded table.
    writeFile(path, utf16(titleLine("elsewhere") + "\r\n"));
    EXPECT_FALSE(SortCollection(store, keys({{Item::Title, true}}), messages));
    // The refusal reloads the collection once through the host, and the table then shows the other
    // writer's record.
    EXPECT_EQ(host.mainLoads, 1);
    EXPECT_EQ(order(), QStringList{"elsewhere"});
}

TEST_F(DataSortTest, ALostFileIsWrittenFromMemory)
{
    load(kShelf);
    QFile::remove(path);
    // With the file gone the sort proceeds and writes the sorted table from memory, with no reload
    // by the host.
    ASSERT_TRUE(SortCollection(store, keys({{Item::Title, true}}), messages));
    EXPECT_EQ(host.mainLoads, 0);
    EXPECT_EQ(order(), (QStringList{"a1", "a2", "a3", "b1", "b2", "b1"}));
}

TEST_F(DataSortTest, AnUnwritableFileIsReportedAndKept)
{
    load(kShelf);
    const QByteArray before = readFile(path);
    setInjectedWriteFailure("ディスクがいっぱいです");
    EXPECT_FALSE(SortCollection(store, keys({{Item::Title, true}}), messages));
    // Reset before the assertions below, so that an assertion that ends the test early cannot
    // leave the failure in place for later tests.
    setInjectedWriteFailure({});
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(path));
    EXPECT_TRUE(messages.texts().first().contains("ディスクがいっぱいです"));
    EXPECT_EQ(readFile(path), before);
    // The table in memory keeps its unsorted order, since the write failed.
    EXPECT_EQ(order().first(), "b1");
}

TEST_F(DataSortTest, IsRefusedAfterALoadThatStoppedAtABadLine)
{
    // The table holds only the volumes before the bad line; the sorted
    // rewrite would drop every line after it.
    path = dir.filePath("BaseData.dat");
    store.setCollectionPath(path);
    const QByteArray file = utf16(titleLine("b") + "\r\nbroken\r\n" + titleLine("a") + "\r\n");
    writeFile(path, file);
    ASSERT_FALSE(store.LoadCollection());
    // Drops the message from the failed load, so the next check counts only the sort's refusal.
    messages.clear();
    EXPECT_FALSE(SortCollection(store, keys({{Item::Title, true}}), messages));
    EXPECT_EQ(readFile(path), file);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(path));
    EXPECT_TRUE(messages.texts().first().contains("最後まで読み込めていない"));
}

TEST(DataSortSettings, DefaultsAndRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Setting.ini");
    // With no settings file every key reads back as item 0, ascending.
    const DataSortKeys defaults = readDataSortKeys(IniFile(path));
    for (const DataSortKey& k : defaults)
        EXPECT_EQ(k, (DataSortKey{0, true}));

    DataSortKeys chosen;
    chosen[0] = {Item::Publication, true};
    chosen[1] = {Item::Title, false};
    chosen[5] = {Item::Date4Y, false};
    IniFile ini(path);
    writeDataSortKeys(ini, chosen);
    ASSERT_TRUE(ini.save());
    const IniFile reread(path);
    EXPECT_EQ(readDataSortKeys(reread), chosen);
    // The stored text is pinned: key "1" holds "13" for the first key, "sort2" holds "0" for the
    // second key, chosen descending, and "3" holds "0" for the unset third key.
    EXPECT_EQ(reread.readString(u"DataSort", u"1"), "13");
    EXPECT_EQ(reread.readString(u"DataSort", u"sort2"), "0");
    EXPECT_EQ(reread.readString(u"DataSort", u"3"), "0");
    EXPECT_EQ(dataSortItems().size(), 37);
}
