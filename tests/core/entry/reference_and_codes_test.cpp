/*
 * Tests the reference lists drawn from a collection table, the buttons that choose which form
 * field narrows those lists, and the classification tables that name each part of a four-character
 * code. Rows come from referenceRows or findReferenceRows over a RecordTable built by tableOf, and
 * each row carries the index of the record it came from. The classification tables are checked
 * from their built-in defaults and also from ini files. Those files are written by KindCDMakeIni
 * or writeTableText and read back through ClassificationTables.
 */
#include "collection/item_numbers.h"
#include "entry/classification_codes.h"
#include "entry/classification_files.h"
#include "entry/reference_buttons.h"
#include "entry/reference_values.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Sets each listed item on a fresh TBase. A record's position in the list becomes its index in the
// table.
RecordTable tableOf(std::initializer_list<std::initializer_list<std::pair<int, QString>>> records)
{
    RecordTable table;
    for (const auto& fields : records) {
        TBase r;
        for (const auto& [item, text] : fields)
            r.setText(item, text);
        table.push_back(r);
    }
    return table;
}

QStringList texts(const QList<ReferenceRow>& rows)
{
    QStringList out;
    for (const ReferenceRow& r : rows)
        out.append(r.text);
    return out;
}

// Records 1 and 3 differ only in case. OtherAuthor holds names on CRLF-separated lines, and record
// 3 has an empty line between 高橋 and 佐藤 that must not become a row.
const RecordTable kBooks = tableOf({
    {{Item::Title, "銀河の本"}, {Item::Author1, "山田"}, {Item::OtherAuthor, "佐藤\r\n鈴木"}},
    {{Item::Title, "Apple"}, {Item::Author1, "田中"}, {Item::OtherAuthor, "鈴木"}},
    {{Item::Title, "あおぞら"}, {Item::Author1, "山田"}, {Item::OtherAuthor, ""}},
    {{Item::Title, "APPLE"}, {Item::Author1, ""}, {Item::OtherAuthor, "高橋\r\n\r\n佐藤"}},
});

TEST(ReferenceRows, ListsDistinctLinesSortedOrNewestFirst)
{
    struct Case {
        const char* what;
        ReferenceQuery query;
        QStringList expected;
        QList<int> records;
    };
    // Each query reads as item, narrowing item, narrowing value and sorted. When sorted, Apple
    // from record 1 wins over APPLE. Newest first walks from record 3, so APPLE wins. For
    // OtherAuthor: record 3 gives 高橋 and 佐藤, record 1 gives 鈴木, and record 0's names are repeats,
    // which gives the record indices 3, 3, 1.
    const Case cases[] = {
        {"sorted, case-insensitive repeats once", {Item::Title, 0, {}, true},
         {"Apple", "あおぞら", "銀河の本"}, {1, 2, 0}},
        {"newest first", {Item::Title, 0, {}, false}, {"APPLE", "あおぞら", "銀河の本"}, {3, 2, 0}},
        {"narrowed by the author", {Item::Title, Item::Author1, "山田", true}, {"あおぞら", "銀河の本"}, {2, 0}},
        {"narrowing value must match exactly", {Item::Title, Item::Author1, "山", true}, {}, {}},
        {"an empty narrowing value narrows nothing", {Item::Title, Item::Author1, "", true},
         {"Apple", "あおぞら", "銀河の本"}, {1, 2, 0}},
        {"lines of multi-line values, newest first", {Item::OtherAuthor, 0, {}, false},
         {"高橋", "佐藤", "鈴木"}, {3, 3, 1}},
    };
    for (const Case& c : cases) {
        const QList<ReferenceRow> rows = referenceRows(kBooks, c.query);
        EXPECT_EQ(texts(rows), c.expected) << c.what;
        QList<int> records;
        for (const ReferenceRow& r : rows)
            records.append(r.record);
        EXPECT_EQ(records, c.records) << c.what;
    }
    // An empty table gives no rows, even for a query naming only the item.
    EXPECT_TRUE(referenceRows({}, {Item::Title}).isEmpty());
}

// "ppl" matches both Apple and APPLE, yet only one row comes back. Full-width ＡＰ does not match
// half-width Apple. Full-width ａｂｃ does find ＡＢＣの本. An empty search text finds nothing.
TEST(ReferenceRows, FindMatchesSubstringsWhateverTheCaseOverAllRecords)
{
    EXPECT_EQ(texts(findReferenceRows(kBooks, Item::Title, "ppl", true)), QStringList({"Apple"}));
    EXPECT_EQ(texts(findReferenceRows(kBooks, Item::Title, "ＡＰ", true)), QStringList());
    EXPECT_EQ(texts(findReferenceRows(kBooks, Item::OtherAuthor, "藤", true)), QStringList({"佐藤"}));
    EXPECT_TRUE(findReferenceRows(kBooks, Item::Title, "", true).isEmpty());
    const RecordTable wide = tableOf({{{Item::Title, "ＡＢＣの本"}}});
    EXPECT_EQ(texts(findReferenceRows(wide, Item::Title, "ａｂｃ", true)), QStringList({"ＡＢＣの本"}));
}

TEST(ReferenceButtons, NarrowingFallsBackToTheSecondFieldAndObeysTheSetting)
{
    // Looks up a button by name. If the name is missing, it records a failure and returns a
    // default button so the test can go on.
    auto button = [](const char* name) {
        for (const ReferenceButton& b : referenceButtons())
            if (QLatin1String(b.name) == QLatin1String(name))
                return b;
        ADD_FAILURE() << name;
        return ReferenceButton{};
    };
    QHash<int, QString> form{{Item::Author1, ""}, {Item::Kind, "小説"}, {Item::Author1Kana, ""}};
    auto text = [&](int item) { return form.value(item); };
    // The author button narrows by the author's reading. When that reading is empty, it falls back
    // to Kind, here 小説. After the reading is set to ﾔﾏﾀﾞ, the value comes from the reading
    // instead.
    const Narrowing author = narrowingFor(button("btnAuthor1Reference"), true, text);
    EXPECT_EQ(author.item, Item::Kind);
    EXPECT_EQ(author.value, "小説");
    const Narrowing title = narrowingFor(button("btnTitleReference"), true, text);
    EXPECT_EQ(title.item, Item::Author1);  // no second choice: an empty value lists everything
    EXPECT_EQ(title.value, "");
    form[Item::Author1Kana] = "ﾔﾏﾀﾞ";
    EXPECT_EQ(narrowingFor(button("btnAuthor1Reference"), true, text).value, "ﾔﾏﾀﾞ");
    // With the setting off, or for the Kind button, the narrowing item is 0, meaning no narrowing.
    EXPECT_EQ(narrowingFor(button("btnAuthor1Reference"), false, text).item, 0);
    EXPECT_EQ(narrowingFor(button("btnKindReference"), true, text).item, 0);
    EXPECT_EQ(referenceButtons().size(), 18);
}

TEST(ClassificationCodes, DefaultTablesNameEachPartOfTheCode)
{
    struct Case {
        const char* code;
        const char* readership;
        const char* form;
        const char* subject;
    };
    // The first character names the readership, the second the form, and the last two the subject.
    // An unknown key, such as X, gives an empty name.
    const Case cases[] = {
        {"0193", "一般", "文庫", "日本文学、小説・物語"},
        {"0093", "一般", "単行本", "日本文学、小説・物語"},
        {"X193", "", "文庫", "日本文学、小説・物語"},
        {"3004", "専門", "単行本", "情報科学"},
        {"4004", "", "単行本", "情報科学"},      // key 4 has an empty name
        {"0199", "一般", "文庫", ""},            // beyond 98
        {"0103", "一般", "文庫", ""},            // a number without a name
    };
    const ClassificationTables defaults;
    for (const Case& c : cases) {
        const ClassificationNames n = defaults.KindCDSet(QString::fromUtf8(c.code));
        EXPECT_EQ(n.readership, QString::fromUtf8(c.readership)) << c.code;
        EXPECT_EQ(n.form, QString::fromUtf8(c.form)) << c.code;
        EXPECT_EQ(n.subject, QString::fromUtf8(c.subject)) << c.code;
    }
}

TEST(ClassificationCodes, NewFilesHoldEveryKeyAndReadBackAsTheDefaults)
{
    QTemporaryDir dir;
    const ClassificationFiles files{dir.filePath("Code0.ini"), dir.filePath("Code1.ini"), dir.filePath("Code2.ini")};
    ASSERT_TRUE(KindCDMakeIni(files));
    const QByteArray bytes = readFile(files.code2);
    // The files are written as UTF-16 little-endian with a byte order mark and CRLF line ends. Key
    // 3 is written with an empty name.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_TRUE(decodeText(bytes).startsWith("[Code3]\r\n0=総記\r\n1=百科事典\r\n2=年鑑・雑誌\r\n3=\r\n"));
    const IniFile code0(files.code0);
    EXPECT_EQ(code0.keyNames(u"Code1").size(), 10);
    // The "missing" default is not returned, so key 4 exists in the file with an empty value.
    EXPECT_EQ(code0.readString(u"Code1", u"4", "missing"), "");
    EXPECT_EQ(IniFile(files.code2).keyNames(u"Code3").size(), 99);
    const ClassificationTables read(files.code0, files.code1, files.code2);
    EXPECT_EQ(read.KindCDSet(u"0193").form, "文庫");
    // The file holds "1", not "01": a two-digit subject key finds no line.
    EXPECT_EQ(read.KindCDSet(u"0101").subject, "百科事典");
}

TEST(ClassificationCodes, EditedTextIsWrittenAsTypedAndItsKeysCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Code0.ini");
    // The text is stored as typed, with line ends turned into CRLF, including a line that has no
    // key.
    ASSERT_TRUE(writeTableText(path, "[Code1]\nX=特選\nこわれた行\n"));
    EXPECT_EQ(decodeText(readFile(path)), "[Code1]\r\nX=特選\r\nこわれた行\r\n");
    EXPECT_EQ(readTableText(path), "[Code1]\nX=特選\nこわれた行\n");
    // The other two files do not exist. Key X reads from the edited file, while key 0, which is
    // absent from it, still gives the default 一般.
    const ClassificationTables t(path, dir.filePath("none1.ini"), dir.filePath("none2.ini"));
    EXPECT_EQ(t.KindCDSet(u"X193").readership, "特選");
    EXPECT_EQ(t.KindCDSet(u"0193").readership, "一般");
}

TEST(ClassificationCodes, WritingIntoAMissingFolderFailsWithAReason)
{
    const ClassificationFiles files{"/nonexistent-folder/Code0.ini", "/nonexistent-folder/Code1.ini",
                                    "/nonexistent-folder/Code2.ini"};
    // The result converts to false and carries a non-empty error text.
    const WriteResult r = KindCDMakeIni(files);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.isEmpty());
}

}  // namespace
