/*
 * Tests for turning a record line into a TBase record and back. The tests cover the column layout
 * and round trip, the permanent replacement of quotes and commas, and line breaks kept only in the
 * multi-line fields. They also check the minimum field count, the user category default, entry
 * defaults for exchange candidates, trimming by the entry form writer, and records longer than
 * 16-bit offsets. The last tests lay records out in place over a shared block of file text with
 * ParseRecordLineInBlock and check that this matches parsing each line alone.
 */
#include "collection/record_line.h"

#include "collection/comma_text.h"
#include "collection_test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {
// Parses at position 7 and reports a failed parse for the line, so callers can check that the
// record number comes through.
TBase parsed(const QString& line, const EntryDefaults* defaults = nullptr)
{
    TBase r;
    EXPECT_TRUE(ParseRecordLine(7, r, line, defaults)) << line.toStdString();
    return r;
}

// Gives n fields joined by n minus 1 commas. With an empty fill this is only commas, so fields(3)
// is ",,".
QString fields(int n, const QString& fill = {})
{
    QStringList f;
    for (int i = 0; i < n; ++i)
        f << fill;
    return f.join(u',');
}
}  // namespace

TEST(RecordLine, EveryItemRoundTripsThroughItsColumn)
{
    // Every item except Count gets a distinct value, so a column mix-up would show as a wrong
    // value.
    std::array<QString, kLastItem + 1> values;
    for (int item = 1; item <= kLastItem; ++item)
        if (item != Item::Count)
            values[size_t(item)] = QStringLiteral("v%1").arg(item);
    // The user category gets a number, since a non-numeric category is stored as "0".
    values[Item::UKNO] = "12";
    const QString line = recordLineFromFields(values);
    EXPECT_EQ(splitCommaText(line).size(), kLineColumns);
    const TBase r = parsed(line);
    EXPECT_EQ(r.BRNO, 7);
    EXPECT_EQ(r.Count, 0);
    for (int item = 1; item <= kLastItem; ++item)
        EXPECT_EQ(r.text(item).toString(), values[size_t(item)]) << "item " << item;
    // Writing the parsed record back gives the identical line.
    EXPECT_EQ(recordLine(r), line);
}

TEST(RecordLine, ReplacesQuotesAndCommasPermanently)
{
    const QString line = lineWith({{Item::Title, "A \"quoted\", title"}});
    // The ASCII quotes and the comma are stored as full-width characters. Only the blanks make the
    // writer quote the field.
    EXPECT_TRUE(line.contains(QStringLiteral("\"A ”quoted”， title\"")));
    EXPECT_EQ(parsed(line).text(Item::Title), u"A ”quoted”， title");
}

TEST(RecordLine, LineBreaksLiveOnlyInTheMultiLineFields)
{
    // Memo and OtherNote3 keep their breaks, while the Title break becomes a space. No CR or LF
    // reaches the line itself.
    const QString line = lineWith({{Item::Memo, "one\r\ntwo"}, {Item::Series, "a$$b"}, {Item::OtherNote3, "x\ny\rz"},
                                   {Item::Title, "bad\r\nbreak"}});
    EXPECT_FALSE(line.contains(u'\r'));
    EXPECT_FALSE(line.contains(u'\n'));
    const TBase r = parsed(line);
    EXPECT_EQ(r.text(Item::Memo), u"one\r\ntwo");
    EXPECT_EQ(r.text(Item::Series), u"a$$b");            // "$$" outside the multi-line fields stays
    EXPECT_EQ(r.text(Item::OtherNote3), u"x\r\ny\r\nz");  // lone CR and LF kept as breaks
    EXPECT_EQ(r.text(Item::Title), u"bad break");
}

TEST(RecordLine, LeadingSpaceIsQuotedAndKept)
{
    const QString line = lineWith({{Item::SubTitle, " sub"}});
    EXPECT_TRUE(line.contains(QStringLiteral("\" sub\"")));
    EXPECT_EQ(parsed(line).text(Item::SubTitle), u" sub");
}

TEST(RecordLine, FieldCountRules)
{
    TBase r;
    // 67 fields are refused, and 68 is the least accepted.
    EXPECT_FALSE(ParseRecordLine(0, r, fields(67, "x")));
    EXPECT_TRUE(ParseRecordLine(0, r, fields(68, "x")));
    EXPECT_TRUE(ParseRecordLine(0, r, fields(80, "x")));  // beyond 71 ignored
    EXPECT_EQ(r.text(Item::OtherNote3), u"x");
    EXPECT_EQ(r.text(Item::Count), u"");  // column 19 ignored
    // fields(68) with an empty fill is 67 commas, so after "a" the line has 68 fields. This works
    // because trailing empty fields are counted.
    EXPECT_TRUE(ParseRecordLine(0, r, "a" + fields(68)));  // ends in commas: trailing empty fields count
}

TEST(RecordLine, UserCategoryDefaultsToZero)
{
    EXPECT_EQ(parsed(lineWith({})).text(Item::UKNO), u"0");
    EXPECT_EQ(parsed(lineWith({{Item::UKNO, "-----"}})).text(Item::UKNO), u"0");
    EXPECT_EQ(parsed(lineWith({{Item::UKNO, "3"}})).text(Item::UKNO), u"3");
}

TEST(RecordLine, ExchangeCandidatesTakeTheEntryDefaults)
{
    // The defaults replace the fetched purchase, tax and read values. The tax also fills Tax2, and
    // dateOut fills the Date4 items from today with a zero-padded month and day.
    EntryDefaults d;
    d.purchase = "未購入";
    d.tax = "8";
    d.read = "未読";
    d.dateOut = true;
    d.today = QDate(2026, 3, 4);
    const TBase r = parsed(lineWith({{Item::Purachase, "x"}, {Item::Tax1, "1"}, {Item::Title, "t"}}), &d);
    EXPECT_EQ(r.text(Item::Purachase), u"未購入");
    EXPECT_EQ(r.text(Item::Tax1), u"8");
    EXPECT_EQ(r.text(Item::Tax2), u"8");
    EXPECT_EQ(r.text(Item::Read), u"未読");
    EXPECT_EQ(r.text(Item::Date4Y), u"2026");
    EXPECT_EQ(r.text(Item::Date4M), u"03");
    EXPECT_EQ(r.text(Item::Date4D), u"04");
    EXPECT_EQ(r.text(Item::Title), u"t");
}

TEST(RecordLine, EntryFormWriterTrimsFields)
{
    // Each case fills only one item and parses what the writer produced with trimming on.
    struct Case {
        int item;
        QString typed, stored;
    } cases[] = {
        {Item::Title, "  title \t", "title"},
        {Item::Title, "two words", "two words"},
        {Item::Title, " a, \"b\"\r\n", "a， ”b”"},
        {Item::Memo, "\r\nfirst\r\nsecond ", "$$first$$second"},
    };
    for (const Case& c : cases) {
        std::array<QString, kLastItem + 1> f;
        f[size_t(c.item)] = c.typed;
        TBase r;
        ASSERT_TRUE(ParseRecordLine(0, r, recordLineFromFields(f, {.trimFields = true})));
        // The expected Memo text writes breaks as "$$". A leading break is kept while trailing
        // blanks are trimmed, and the stored field holds CRLF.
        EXPECT_EQ(r.text(c.item), QString(c.stored).replace("$$", "\r\n")) << c.typed.toStdString();
    }
}

TEST(RecordLine, SetTextChangesOneField)
{
    TBase r = parsed(lineWith({{Item::Title, "a"}, {Item::Memo, "m"}}));
    r.setText(Item::Title, u"longer title");
    EXPECT_EQ(r.text(Item::Title), u"longer title");
    EXPECT_EQ(r.text(Item::Memo), u"m");
    EXPECT_EQ(r.BRNO, 7);
}

TEST(RecordLine, RecordsLongerThanSixteenBitOffsetsKeepEveryField)
{
    // 70000 characters plus "$$" plus "end" give 70005 characters. The stored memo is 70000
    // characters plus CRLF plus "end", also 70005, and offsets into it go beyond 65535.
    const QString longMemo = QString(70000, u'字') + "$$" + "end";
    const TBase r = parsed(lineWith({{Item::Memo, longMemo}, {Item::Title, "t"}, {Item::OtherNote3, "last"}}));
    EXPECT_EQ(r.text(Item::Memo).size(), 70005);
    EXPECT_TRUE(r.text(Item::Memo).endsWith(u"\r\nend"));
    EXPECT_EQ(r.text(Item::Title), u"t");
    EXPECT_EQ(r.text(Item::OtherNote3), u"last");
    // The copy is edited, so the record it came from must keep its own text.
    TBase shorter = r;
    shorter.setText(Item::Memo, u"short");
    EXPECT_EQ(shorter.text(Item::Memo), u"short");
    EXPECT_EQ(shorter.text(Item::OtherNote3), u"last");
}

// A loaded collection lays each record out over its own line inside the
// file's text. Every record must read as if parsed on its own, and laying one
// out must not disturb the lines after it.
TEST(RecordLine, RecordsLaidOutInTheFileTextMatchRecordsParsedAlone)
{
    // Each line tests one way the in-place layout differs from plain text: quoting, doubled
    // quotes, a trailing comma, blanks between fields, and a memo longer than 16-bit offsets.
    const QStringList lines = {
        lineWith({{Item::Title, "plain"}, {Item::UKNO, "5"}}),
        lineWith({{Item::Title, "blank inside"}, {Item::Memo, "one\r\ntwo$$three"}}),
        lineWith({}),                                       // empty user category becomes "0"
        lineWith({{Item::UKNO, "-----"}, {Item::Author1, " lead"}}),
        fields(kLineColumns, "\"q\"\"uote\""),              // doubled quotes undone in every field
        fields(kLineColumns - 1, "x") + u',',               // a comma ending the line
        QStringLiteral("a b\tc,") + fields(kLineColumns - 3),  // blanks separate fields too
        lineWith({{Item::Memo, QString(70000, u'字') + "$$end"}, {Item::OtherNote3, "last"}}),
    };
    QString block = lines.join(u"\r\n");
    // Calling data() gives the block its own buffer, which the parser writes over.
    char16_t* writable = reinterpret_cast<char16_t*>(block.data());
    RecordTable table;
    qsizetype begin = 0;
    for (const QString& line : lines) {
        TBase r;
        // Parses the line that starts at begin and is line.size() long. The field texts are
        // written over that stretch of the block.
        ASSERT_TRUE(ParseRecordLineInBlock(7, r, block, writable, begin, line.size())) << line.toStdString();
        QString texts;  // laid out over the line: the block holds them
        // Joined in column order, the field texts must be exactly what now starts the line's
        // stretch of the block.
        for (int c = 0; c < kStoredColumns; ++c)
            texts += r.text(itemOfColumn(c));
        EXPECT_EQ(QStringView(block).sliced(begin, texts.size()), texts) << line.toStdString();
        table.push_back(std::move(r));
        // The 2 skips the CRLF between lines.
        begin += line.size() + 2;
    }
    block = QString();  // the records keep the text they share alive
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // After the block is dropped, each record must still equal the same line parsed alone and
        // must write back the same line.
        EXPECT_EQ(table[size_t(i)], parsed(lines[i])) << "line " << i;
        EXPECT_EQ(recordLine(table[size_t(i)]), recordLine(parsed(lines[i]))) << "line " << i;
    }
    // Editing a copy must leave the shared text of the original record as it was.
    TBase edited = table[1];
    edited.setText(Item::Title, u"changed");
    EXPECT_EQ(edited.text(Item::Title), u"changed");
    EXPECT_EQ(table[1].text(Item::Title), u"blank inside");
}

TEST(RecordLine, LineThatCannotBeLaidOutInPlaceIsLeftAsItWas)
{
    // A line one field short is refused, and the block is left unchanged so that the line can
    // still be shown.
    const QString shortLine = fields(kMinimumLineFields - 1, "x");
    QString block = shortLine;
    TBase r;
    EXPECT_FALSE(ParseRecordLineInBlock(0, r, block, reinterpret_cast<char16_t*>(block.data()), 0, block.size()));
    EXPECT_EQ(block, shortLine);  // the load's error message shows the line

    // A text from elsewhere that would run over a column not yet moved.
    QString packed = QStringLiteral("ab");
    // Column 0 would be written from position 0 and cover column 1's text before that text is
    // moved. assignColumnsInBlock refuses this and leaves the block unchanged.
    std::array<QStringView, kStoredColumns> columns{};
    columns[0] = u"longer than the block";
    columns[1] = QStringView(packed).sliced(1, 1);
    EXPECT_FALSE(r.assignColumnsInBlock(columns, packed, reinterpret_cast<char16_t*>(packed.data()), 0, packed.size()));
    EXPECT_EQ(packed, u"ab");
}
