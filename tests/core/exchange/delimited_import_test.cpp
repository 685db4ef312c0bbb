// The import of other programs' delimited files: reading (quotes, line
// breaks, bad rows by line number), encodings, header matching, values in
// this program's forms, and what a whole import stores.

#include "migration/delimited_file.h"
#include "migration/import_values.h"
#include "migration/mapping_files.h"
#include "migration/migration_import.h"
#include "usercat/user_category_files.h"
#include "exchange_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

QString rowsText(const DelimitedTable& t)
{
    QStringList out;
    for (const DelimitedRow& r : t.rows)
        out << QString::number(r.line) + ":" + r.fields.join(u'|');
    for (const DelimitedProblem& p : t.problems)
        out << QString::number(p.line) + "!" + p.reason.left(8);
    return out.join(u' ');
}

TEST(DelimitedReader, QuotesLineBreaksAndBadRowsKeepTheirLineNumbers)
{
    struct Case {
        const char* name;
        QString text;
        char16_t delimiter;
        QString expected;
    } cases[] = {
        {"plain", "a,b\n1,2\n3,4\n", u',', "2:1|2 3:3|4"},
        {"quoted comma and quote", "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n", u',', "2:x, y|say \"hi\""},
        {"quoted line break moves the next row's line", "a,b\r\n\"one\r\ntwo\",2\r\n3,4\r\n", u',',
         "2:one\r\ntwo|2 4:3|4"},
        {"blank lines and empty rows dropped", "a,b\n\n1,2\n,\n\n5,6", u',', "3:1|2 6:5|6"},
        {"trailing empty fields forgiven", "a,b\n1,2,,\n", u',', "2:1|2"},
        {"wrong field count is a problem of its line", "a,b\n1,2\n1,2,3\n4\n5,6\n", u',',
         "2:1|2 5:5|6 3!列の数が見出しと 4!列の数が見出しと"},
        {"unterminated quote: reported, reading resumes", "a,b\n1,\"open\n2,3\n4,5\n", u',',
         "3:2|3 4:4|5 2!引用符（\"）が閉"},
        {"tab separated with commas inside", "a\tb\nx, y\t2\n", u'\t', "2:x, y|2"},
        {"spreadsheet guard stays for the value reader", "a,b\n=\"0123\",2\n", u',', "2:=\"0123\"|2"},
        {"lone CR line ends", "a,b\r1,2\r3,4", u',', "2:1|2 3:3|4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsText(readDelimited(c.text, c.delimiter)), c.expected) << c.name;
}

// The result is the delimiter character, or 0 when the text is refused. Prose with no delimiter is
// refused, and so are binary bytes that happen to hold a comma, and empty text. A leading blank
// line is passed over before the header is judged. A tab wins even though one of its fields holds
// a comma.
TEST(DelimitedReader, DelimiterIsFoundFromTheHeaderOrTheFileIsRefused)
{
    EXPECT_EQ(detectDelimiter(u"Title,Author\n"), u',');
    EXPECT_EQ(detectDelimiter(u"\r\nTitle\tAuthor, Jr\tISBN\n"), u'\t');
    EXPECT_EQ(detectDelimiter(u"\"A, B\",C\n"), u',');
    EXPECT_EQ(detectDelimiter(u"just one line of prose\nand another\n"), 0);
    EXPECT_EQ(detectDelimiter(QString::fromLatin1("PK\x03\x04\x01,\x02", 7)), 0);
    EXPECT_EQ(detectDelimiter(u""), 0);
}

// Writes the same two-line table in each encoding to one file and reads it back with detection.
// Every case must give the first header cell without a byte-order mark, exactly one data row, and
// the last field intact. After the loop, an explicit encoding argument overrides detection: the
// CP932 bytes read as CP932 give the header back, and read as UTF-8 they do not.
TEST(DelimitedFile, EachEncodingIsDetectedAndCanBeOverridden)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("タイトル,著者\r\n吾輩は猫である,夏目漱石\r\n");
    QByteArray utf16le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray utf16be;
    // Builds the big-endian form by hand, high byte first for each code unit; a unit 0x30BF gives
    // the bytes 0x30 then 0xBF.
    for (QChar c : text)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    struct Case {
        const char* name;
        QByteArray bytes;
        TextEncoding detected;
    } cases[] = {
        {"utf-8", text.toUtf8(), TextEncoding::Utf8},
        {"utf-8 with bom", encodeUtf8WithBom(text), TextEncoding::Utf8},
        {"utf-16le with bom", encodeUtf16LeWithBom(text), TextEncoding::Utf16LE},
        {"utf-16be with bom", QByteArray("\xFE\xFF") + utf16be, TextEncoding::Utf16BE},
        {"utf-16le without bom", [] {
             // Latin text: its zero bytes tell UTF-16.
             const QString t = QStringLiteral("タイトル,Author\r\n吾輩は猫である,夏目漱石\r\n");
             return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
         }(),
         TextEncoding::Utf16LE},
        {"cp932", encodeCp932(text), TextEncoding::Cp932},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("f.csv");
        writeFile(path, c.bytes);
        const DelimitedFile f = readDelimitedFile(path);
        ASSERT_TRUE(f.error.isEmpty()) << c.name << f.error.toStdString();
        EXPECT_EQ(f.detected, c.detected) << c.name;
        EXPECT_EQ(f.table.header.first(), QStringLiteral("タイトル")) << c.name;  // no byte-order mark
        ASSERT_EQ(f.table.rows.size(), 1u) << c.name;
        EXPECT_EQ(f.table.rows[0].fields.last(), QStringLiteral("夏目漱石")) << c.name;
    }
    // CP932 bytes that also happen to be valid UTF-8 are read as the user says.
    const QString path = dir.filePath("f.csv");
    writeFile(path, encodeCp932(text));
    EXPECT_EQ(readDelimitedFile(path, TextEncoding::Cp932).table.header.first(), QStringLiteral("タイトル"));
    EXPECT_NE(readDelimitedFile(path, TextEncoding::Utf8).table.header.first(), QStringLiteral("タイトル"));
    // An encoding name without a byte order, "UTF-16", means little-endian. A name that is not
    // known gives nullopt instead of a default.
    EXPECT_EQ(encodingFromName("Shift_JIS"), TextEncoding::Cp932);
    EXPECT_EQ(encodingFromName("UTF-16"), TextEncoding::Utf16LE);
    EXPECT_EQ(encodingFromName("latin1"), std::nullopt);
}

// A prose file, a binary file with a comma in its bytes and a file that does not exist are each
// refused. The error holds the full path of the file and no rows are returned.
TEST(DelimitedFile, MissingBinaryAndProseFilesAreRefusedWithTheirName)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("notes.txt"), "Dear diary\nToday I read a book.\n");
    writeFile(dir.filePath("cover.jpg"), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00,\x01", 14));
    for (const char* name : {"notes.txt", "cover.jpg", "missing.csv"}) {
        const DelimitedFile f = readDelimitedFile(dir.filePath(name));
        EXPECT_TRUE(f.error.contains(dir.filePath(name))) << name;
        EXPECT_TRUE(f.table.rows.empty()) << name;
    }
}

// cellValue removes a ="…" wrapper along with the blanks around it, but leaves any other formula
// as typed.
TEST(ImportValues, CellsCodesDatesStatesAndNames)
{
    EXPECT_EQ(cellValue(u"=\"9780743273565\""), "9780743273565");
    EXPECT_EQ(cellValue(u" =\"\" "), "");
    EXPECT_EQ(cellValue(u"=SUM(A1)"), "=SUM(A1)");

    struct IsbnCase {
        QString cell, code;
        bool bad;
    } isbns[] = {
        {"=\"0743273567\"", "0743273567", false},
        {"978-0-7432-7356-5", "9780743273565", false},
        {"４１０１０１００１３", "9784101010014", false},  // Japanese ISBN-10, full width
        {"9780743273566", "", true},
        {"0743273568", "", true},
        {"", "", false},
    };
    // The ISBN is cleaned to digits: a wrapper or hyphens are removed, and the full-width ISBN-10
    // comes back as its 13-digit form. A wrong check digit gives an empty code with bad set, while
    // an empty cell gives an empty code that is not bad.
    for (const IsbnCase& c : isbns) {
        const IsbnValue v = importIsbn(c.cell);
        EXPECT_EQ(v.code, c.code) << c.cell.toStdString();
        EXPECT_EQ(v.bad, c.bad) << c.cell.toStdString();
    }

    struct DateCase {
        QString cell;
        std::optional<TYMD> date;
    } dates[] = {
        {"2020/05/15", TYMD{"2020", "05", "15"}},
        {"2020-05-15", TYMD{"2020", "05", "15"}},
        {"2020年5月15日", TYMD{"2020", "05", "15"}},
        {"２０２０年５月", TYMD{"2020", "05", "**"}},
        {"2020", TYMD{"2020", "**", "**"}},
        {"2020/5", TYMD{"2020", "05", "**"}},
        {"20200515", TYMD{"2020", "05", "15"}},
        {"2015-03-01 12:34:56 +0900", TYMD{"2015", "03", "01"}},
        {"平成25年4月", TYMD{"2013", "04", "**"}},
        {"令和元年5月1日", TYMD{"2019", "05", "01"}},
        {"2013/02/30", std::nullopt},
        {"2020/13", std::nullopt},
        {"May 2020", std::nullopt},
        {"", std::nullopt},
    };
    // Dates come back as year, month and day strings, with "**" for a part the cell lacks. A time
    // and zone after the date are ignored. Era years are converted, so Heisei 25 gives 2013 and
    // the first Reiwa year gives 2019. A day that does not exist, month 13 and English month names
    // give nullopt.
    for (const DateCase& c : dates)
        EXPECT_EQ(importDate(c.cell), c.date) << c.cell.toStdString();

    const std::pair<QString, QString> states[] = {{"read", "既読"},        {"to-read", "未読"},
                                                  {"currently-reading", "未読"}, {"読了", "既読"},
                                                  {"積読", "未読"},        {"Read", "既読"},
                                                  {"貸出中", "貸出中"}};
    // Shelf names in English and in Japanese map onto the two stored states, and "Read" in
    // capitals matches too. A value outside these, such as 貸出中, is kept unchanged.
    for (const auto& [cell, state] : states)
        EXPECT_EQ(importReadState(cell), state) << cell.toStdString();

    const std::pair<QString, QStringList> names[] = {
        {"Ann Lee, Bo Chan; Cy Dee", {"Ann Lee", "Bo Chan", "Cy Dee"}},
        {"夏目漱石／森鴎外、ジョン・スミス", {"夏目漱石", "森鴎外", "ジョン・スミス"}},
        {"Ann Lee & Bo Chan", {"Ann Lee", "Bo Chan"}},
        {"AT&T Press", {"AT&T Press"}},
        {"  =\"夏目漱石\"  ", {"夏目漱石"}},
        {" , ", {}},
    };
    // Names are split at commas, semicolons, the full-width slash, the ideographic comma and a
    // spaced ampersand, but "AT&T" stays whole. Each part is trimmed and loses a ="…" wrapper, and
    // empty parts are dropped, so " , " gives an empty list.
    for (const auto& [cell, split] : names)
        EXPECT_EQ(splitNames(cell), split) << cell.toStdString();
    // Tags are split at commas and trimmed, and a repeated tag is kept once, at its first place.
    EXPECT_EQ(splitTags(u"to-read, sci-fi, to-read"), QStringList({"to-read", "sci-fi"}));
    EXPECT_EQ(splitTags(u" 漫画 "), QStringList({"漫画"}));
    // Only a web address counts as a link. An https address passes, while a javascript: address, a
    // file: address and a Windows path are each refused.
    EXPECT_TRUE(isWebAddress(u"https://example.com/a.jpg"));
    EXPECT_FALSE(isWebAddress(u"javascript:alert(1)"));
    EXPECT_FALSE(isWebAddress(u"file:///etc/passwd"));
    EXPECT_FALSE(isWebAddress(u"C:\\covers\\a.jpg"));
    // Digit-group commas and a trailing unit are removed from a number. Text that is not a number
    // followed by a unit comes back unchanged.
    EXPECT_EQ(importNumber(u"1,200円"), "1200");
    EXPECT_EQ(importNumber(u"320ページ"), "320");
    EXPECT_EQ(importNumber(u"about 300"), "about 300");
}

// Letter case, blanks around or inside a header and full-width letters are ignored when matching,
// so " ｔｉｔｌｅ " and "Ｉ Ｓ Ｂ Ｎ" both match. English and Japanese headers lead to the same item, and a
// header that names no item, or an empty one, maps to Skip.
TEST(ColumnMapping, HeadersMatchIgnoringCaseBlanksAndWidth)
{
    ItemNames names;
    const std::pair<QString, int> cases[] = {
        {"Title", Item::Title},       {" ｔｉｔｌｅ ", Item::Title},     {"書名", Item::Title},
        {"AUTHOR(S)", ImportTarget::Authors}, {"作者", ImportTarget::Authors},
        {"ISBN-13", Item::ISBN},      {"Ｉ Ｓ Ｂ Ｎ", Item::ISBN},     {"出版者", Item::Publication},
        {"Year Published", Item::FirstY}, {"出版日", Item::FirstY},   {"Date Read", Item::ReadEndY},
        {"タグ", Item::UKNO},          {"Bookshelves", Item::UKNO},  {"My Review", Item::DetailsNote2},
        {"ページ数", Item::Page},       {"価格", Item::Price},         {"シリーズ", Item::Series},
        {"発行所", Item::Publication}, {"Book Id", ImportTarget::Skip}, {"", ImportTarget::Skip},
    };
    for (const auto& [header, target] : cases)
        EXPECT_EQ(targetOfHeader(header, names), target) << header.toStdString();

    // A data folder's own item name is matched too.
    names.setItemDisplayName(u"Other", 1, QStringLiteral("置き場所"));
    EXPECT_EQ(targetOfHeader("置き場所", names), Item::Cavinet);
}

// Saving trims the mapping name, so " 図書館 " is read back as "図書館", and the names come back in QMap
// key order. Applying a saved mapping matches its headers regardless of case ("ID" gives 0,
// "titel" gives Title). A header the mapping lacks ("Publisher") still gets the target that header
// matching gives.
TEST(ColumnMapping, SavedMappingsAndMappingFilesRoundTrip)
{
    QTemporaryDir dir;
    const NamedColumns columns = {{"Titel", Item::Title}, {"Verfasser", ImportTarget::Authors}, {"Id", 0}};
    const QString path = savedMappingsPath(dir.path());
    ASSERT_TRUE(saveNamedMapping(path, " 図書館 ", columns));
    ASSERT_TRUE(saveNamedMapping(path, "other", {{"X", Item::Memo}}));
    const QMap<QString, NamedColumns> saved = readSavedMappings(path);
    ASSERT_EQ(saved.keys(), QStringList({"other", "図書館"}));
    ItemNames names;
    EXPECT_EQ(applyNamedColumns({"ID", "titel", "Publisher"}, saved["図書館"], names),
              ColumnMapping({0, Item::Title, Item::Publication}));

    NamedColumns read;
    QString error;
    // An encoded mapping decodes again. A target that is not an allowed item number, a target that
    // is not a number at all and a JSON array are each refused.
    EXPECT_TRUE(decodeMappingFile(encodeMappingFile(columns), &read, &error));
    EXPECT_FALSE(decodeMappingFile(R"({"Title": "27"})", &read, &error));  // a month item
    EXPECT_FALSE(decodeMappingFile(R"({"Title": "drop table"})", &read, &error));
    EXPECT_FALSE(decodeMappingFile("[1,2]", &read, &error));
    // A broken file of saved mappings is not written over.
    writeFile(path, "{broken");
    // Saving into a broken file of mappings fails and leaves its bytes as they were.
    EXPECT_FALSE(saveNamedMapping(path, "x", columns));
    EXPECT_EQ(readFile(path), QByteArray("{broken"));
}

// A data folder with a collection, its user categories and the import's
// parts, for whole imports.
class MigrationTest : public ::testing::Test {
protected:
    // Starts the store with one volume, which the last row of the sample file duplicates by its
    // code. Also saves a category tree with one folder, so that a row's tag of that name reuses it
    // instead of making a new one.
    MigrationTest() : data({importLine({{Item::ISBN, "9784780802047"}, {Item::Title, "既にある本"}, {Item::Volume, "ONLY ONE"}})})
    {
        folderFiles = {data.path("UK.dat"), data.path("UKNO.dat")};
        UserCategoryTree tree = UserCategoryTree::withRootOnly();
        tree.rename(tree.create(0), "sci-fi");  // number 1
        EXPECT_TRUE(SaveUserCategories(tree, folderFiles));
        settings.keyItems = {true, false, false, false, false, false, false, false};  // ISBN only
    }

    // Writes the bytes to in.csv and reads them with encoding detection. Columns are then guessed
    // from the header, or taken from the named preset. The categories are loaded fresh from their
    // files and the import is planned against the store. The file and the mapping are kept in
    // members so tests can look at them; nothing is stored until commit.
    MigrationPlan plan(const QByteArray& bytes, const QString& preset = {})
    {
        writeFile(data.path("in.csv"), bytes);
        file = readDelimitedFile(data.path("in.csv"));
        EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
        ItemNames names;
        mapping = preset.isEmpty() ? guessMapping(file.table.header, names)
                                   : applyNamedColumns(file.table.header, findPreset(preset)->columns, names);
        const LoadedUserCategories folders = LoadUserCategories(folderFiles, data.messages);
        SilentImportProgress progress(stop);
        return planMigration({file.table, mapping, rules, settings, folders.tree}, data.store, progress);
    }

    // Stores a plan through the store, with the category files, the undo file path and the undo
    // state. The result has written false when the commit is refused.
    MigrationCommit commit(const MigrationPlan& p)
    {
        return commitMigration(p, {data.store, folderFiles, data.path("Undo.dat"), undo, data.messages});
    }

    // Position 0 is always the volume the fixture started with, and imported volumes follow it.
    const TBase& stored(int position) const { return data.store.table()[size_t(position)]; }
    QString text(int position, int item) const { return stored(position).text(item).toString(); }

    DataFolderFixture data;
    UserCategoryFiles folderFiles;
    ImportRules rules;
    ImportSettings settings;
    UndoState undo;
    StopFlag stop;
    DelimitedFile file;
    ColumnMapping mapping;
};

const QByteArray kGoodreads =
    "Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average Rating,Publisher,Binding,"
    "Number of Pages,Year Published,Original Publication Year,Date Read,Date Added,Bookshelves,"
    "Bookshelves with positions,Exclusive Shelf,My Review,Spoiler,Private Notes,Read Count,Owned Copies\r\n"
    "4671,The Great Gatsby,F. Scott Fitzgerald,\"Fitzgerald, F. Scott\",\"Ann Editor, Bo Translator, Cy Artist\","
    "\"=\"\"0743273567\"\"\",\"=\"\"9780743273565\"\"\",5,3.93,Scribner,Paperback,180,2004,1925,2020/05/15,"
    "2019/01/02,\"classics, favourites\",,read,\"Great.\r\nSecond line, with comma\",,,1,0\r\n"
    "11,Bad Code Book,Someone,,,\"=\"\"\"\"\",\"=\"\"9780743273566\"\"\",0,4.2,Pub,Hardcover,,,,,2021/03/04,"
    "sci-fi,,to-read,,,,0,0\r\n"
    "12,,,,,,,,,,,,,,,,,,,,,,,\r\n"
    "13,Known,Someone,,,,=\"9784780802047\",0,,,,,,,,,,,to-read,,,,,\r\n";

// Two of the four rows are planned, because row 12 is empty and row 13 duplicates the stored
// volume. After the commit the table holds the original volume plus two.
TEST_F(MigrationTest, GoodreadsExportIsStoredInThisProgramsForms)
{
    const MigrationPlan p = plan(kGoodreads, "goodreads");
    ASSERT_EQ(p.volumes.size(), 2u);
    ASSERT_TRUE(commit(p).written);
    ASSERT_EQ(data.store.table().size(), 3u);

    EXPECT_EQ(text(1, Item::ISBN), "0743273567");  // the first valid code column
    EXPECT_EQ(text(1, Item::Title), "The Great Gatsby");
    EXPECT_EQ(text(1, Item::Author1), "F. Scott Fitzgerald");
    EXPECT_EQ(text(1, Item::Author2), "Ann Editor");
    // The first additional author goes to Author2, and the rest are joined with CRLF into
    // OtherAuthor.
    EXPECT_EQ(text(1, Item::OtherAuthor), "Bo Translator\r\nCy Artist");
    EXPECT_EQ(text(1, Item::Publication), "Scribner");
    EXPECT_EQ(text(1, Item::Page), "180");
    // A cell with only a year gives "**" for the month and the day.
    EXPECT_EQ(text(1, Item::FirstY) + text(1, Item::FirstM) + text(1, Item::FirstD), "2004****");
    EXPECT_EQ(text(1, Item::ReadEndY) + text(1, Item::ReadEndM) + text(1, Item::ReadEndD), "20200515");
    // The date the book was added goes to Date4.
    EXPECT_EQ(text(1, Item::Date4Y) + text(1, Item::Date4M) + text(1, Item::Date4D), "20190102");
    EXPECT_EQ(text(1, Item::Read), "既読");
    // Commas in the review are stored as full-width commas, and its line break is kept.
    EXPECT_EQ(text(1, Item::DetailsNote2), "Great.\r\nSecond line， with comma");
    EXPECT_EQ(text(1, Item::Volume), "ONLY ONE");
    EXPECT_EQ(text(1, Item::Purachase), "購入");

    // The bad code is kept in the memo, reported, and the code left empty.
    EXPECT_EQ(text(2, Item::ISBN), "");
    EXPECT_TRUE(text(2, Item::Memo).contains("9780743273566"));
    EXPECT_EQ(text(2, Item::Read), "未読");
    ASSERT_EQ(p.volumes[1].notes.size(), 1);
    EXPECT_TRUE(p.volumes[1].notes[0].contains("チェックディジット"));
    // The summary lists each note after the line of the row it belongs to.
    EXPECT_TRUE(migrationSummary(p, true).contains(QStringLiteral("%1 行目: ").arg(p.volumes[1].line) + p.volumes[1].notes[0]));

    // Tags: an existing folder is reused, a new one is made and saved.
    EXPECT_EQ(text(2, Item::UKNO), "1");
    // Only "classics" becomes a new folder. The row's folder is that first tag, and no folder is
    // made for "favourites", though BaseNote2 keeps both tags joined by an ideographic comma.
    EXPECT_EQ(p.newFolders, QStringList({"classics"}));
    const LoadedUserCategories folders = LoadUserCategories(folderFiles, data.messages);
    // Three entries are counted: the root, the fixture's folder and the new one. The tree is read
    // back from the files, so this shows that the new folder was saved.
    ASSERT_EQ(folders.tree.count(), 3);
    EXPECT_EQ(folders.tree.folderAt(2)->caption, "classics");
    EXPECT_EQ(text(1, Item::UKNO), folders.tree.folderAt(2)->number);
    EXPECT_TRUE(text(1, Item::BaseNote2).contains("classics、favourites"));

    // The empty row and the duplicate are told by line.
    ASSERT_EQ(p.skipped.size(), 1u);
    EXPECT_EQ(p.skipped[0].line, 5);
    ASSERT_EQ(p.duplicates.size(), 1u);
    EXPECT_EQ(p.duplicates[0].line, 6);
    // The duplicate message names the stored volume it matches by number.
    EXPECT_TRUE(migrationSummary(p, true).contains("6 行目: すでにある No.0"));

    // One undo snapshot of the collection before the write.
    EXPECT_TRUE(undo.offeredFor(data.store));
    // The undo file holds the collection as it was before the write: the stored volume, and none
    // of the imported ones.
    EXPECT_TRUE(decodeText(readFile(data.path("Undo.dat"))).contains("既にある本"));
    EXPECT_FALSE(decodeText(readFile(data.path("Undo.dat"))).contains("Gatsby"));
}

// After a first import, planning the same file again finds three duplicates: the two code matches
// and the row without a code. Row 12 is skipped as before.
TEST_F(MigrationTest, ImportingTheSameFileAgainFindsEveryVolumePresent)
{
    ASSERT_TRUE(commit(plan(kGoodreads, "goodreads")).written);
    const MigrationPlan again = plan(kGoodreads, "goodreads");
    // The volume without a code has an empty key, which the first volume
    // without one matches as well.
    EXPECT_EQ(again.added(), 0);
    EXPECT_EQ(again.duplicates.size(), 3u);
    settings.overwrite = true;
    // With overwrite, those three duplicates become overwrites, and the table still holds three
    // volumes.
    const MigrationPlan overwrite = plan(kGoodreads, "goodreads");
    EXPECT_EQ(overwrite.overwritten(), 3);
    ASSERT_TRUE(commit(overwrite).written);
    EXPECT_EQ(data.store.table().size(), 3u);
}

// The check is turned off, so both rows are added even though the second one's ISBN-10 is the same
// book as the first row's ISBN-13. The full-width page count is stored as "168", the time of day
// after the date is dropped, and a shared shelf makes one folder for both rows.
TEST_F(MigrationTest, LibrizeShiftJisListFillsItsItems)
{
    const QString csv = QStringLiteral(
        "TYPE,ITEM ID,ISBN13/TOKEN,TITLE,AUTHORS,CREATE TIME,BOOKSHELF,IMAGE URL,PRIVATE,BORROWABLE,PUBLISHER,"
        "PUBLISH_YEAR,NUM_PAGES\r\n"
        "book,1,9784101010014,人間失格,太宰治,2015-03-01 12:34:56,文庫棚,https://example.com/c.jpg,0,1,新潮社,1952,"
        "１６８\r\n"
        "book,2,4101010013,重複,太宰治,2015-03-02,文庫棚,javascript:alert(1),0,1,新潮社,,\r\n");
    settings.check = false;
    const MigrationPlan p = plan(encodeCp932(csv), "librize");
    // file.used records the encoding the reading actually used, found here by detection.
    EXPECT_EQ(file.used, TextEncoding::Cp932);
    ASSERT_TRUE(commit(p).written);
    ASSERT_EQ(data.store.table().size(), 3u);
    EXPECT_EQ(text(1, Item::Title), "人間失格");
    EXPECT_EQ(text(1, Item::Author1), "太宰治");
    EXPECT_EQ(text(1, Item::Publication), "新潮社");
    EXPECT_EQ(text(1, Item::Page), "168");
    EXPECT_EQ(text(1, Item::FrontCover), "https://example.com/c.jpg");
    EXPECT_EQ(text(1, Item::Date4Y) + text(1, Item::Date4M) + text(1, Item::Date4D), "20150301");
    EXPECT_EQ(text(2, Item::ISBN), "9784101010014");  // ISBN-10 of the Japanese group made 13
    EXPECT_EQ(text(2, Item::FrontCover), "");          // only web addresses are links
    EXPECT_TRUE(text(2, Item::Memo).contains("javascript:alert(1)"));
    EXPECT_EQ(text(1, Item::UKNO), text(2, Item::UKNO));  // one new folder for both
    EXPECT_EQ(p.newFolders, QStringList({"文庫棚"}));
}

// The plan is made first, and then a volume is appended to the store before the commit. The commit
// refuses with an error, the store keeps its two records and no undo file is written.
TEST_F(MigrationTest, ACollectionChangedAfterThePlanIsNotWrittenOver)
{
    settings.check = false;
    const MigrationPlan p = plan("Title,ISBN\r\nA,\r\nB,\r\n");
    ASSERT_EQ(p.volumes.size(), 2u);
    // Another change between the plan and the user's confirmation.
    ASSERT_TRUE(data.store.AppendRecord(importLine({{Item::Title, "meanwhile"}})));
    const MigrationCommit c = commit(p);
    EXPECT_FALSE(c.written);
    EXPECT_FALSE(c.error.isEmpty());
    EXPECT_EQ(data.store.table().size(), 2u);
    EXPECT_FALSE(QFile::exists(data.path("Undo.dat")));
}

TEST_F(MigrationTest, NothingIsWrittenWhenNoRowHasAnything)
{
    const QByteArray before = readFile(data.collectionPath());
    const MigrationPlan p = plan("Title,Memo\r\n,note\r\n");
    EXPECT_TRUE(p.volumes.empty());
    EXPECT_FALSE(commit(p).written);
    EXPECT_EQ(readFile(data.collectionPath()), before);
    EXPECT_TRUE(migrationSummary(p, false).contains("2 行目: タイトルもISBNもありません"));
}

}  // namespace
