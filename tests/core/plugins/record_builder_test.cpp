// The SDK's record builder: a line made from named items passes the host's
// check with every value in its own item, whatever the value holds.

#include "collection/item_numbers.h"
#include "plugins/plugin_record.h"
#include "quillery/record_builder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;

namespace {

// Copies the builder's current line into a QString and releases the C string with free() once
// copied.
QString lineOf(const QuilleryRecord& record)
{
    char* line = quillery_record_line(&record);
    const QString text = QString::fromUtf8(line);
    free(line);
    return text;
}

}  // namespace

TEST(RecordBuilder, EveryValueLandsInItsItem)
{
    // Each row sets one item and gives the text the host must store for it. Line breaks become
    // CRLF in a multi-line item such as the memo but a blank elsewhere, and an ASCII comma or
    // double quote comes back in its full-width form, as in the sub-title row.
    const struct {
        const char* what;
        int item;
        const char* value;
        const char16_t* stored;  // as the collection holds it
    } cases[] = {
        {"a blank", QUILLERY_ITEM_TITLE, "Clean Architecture", u"Clean Architecture"},
        {"a comma and quotes", QUILLERY_ITEM_SUB_TITLE, "Healthy, \"Easy\"", u"Healthy， ”Easy”"},
        {"line breaks in a multi-line item", QUILLERY_ITEM_MEMO, "one\r\ntwo\nthree", u"one\r\ntwo\r\nthree"},
        {"a line break elsewhere", QUILLERY_ITEM_SERIES, "a\nb", u"a b"},
        {"leading and trailing blanks", QUILLERY_ITEM_PUBLICATION, " 光文社 ", u" 光文社 "},
        {"Japanese text", QUILLERY_ITEM_AUTHOR1, "佐伯泰英", u"佐伯泰英"},
        {"the last item", QUILLERY_ITEM_OTHER_NOTE3, "x,y", u"x，y"},
        {"a date part", QUILLERY_ITEM_FIRST_M, "**", u"**"},
    };
    // The record must be initialised before the first set; the same record is reused below to
    // check replacing, emptying and clearing.
    QuilleryRecord record;
    quillery_record_init(&record);
    for (const auto& c : cases)
        ASSERT_TRUE(quillery_record_set(&record, c.item, c.value)) << c.what;
    ASSERT_TRUE(quillery_record_set(&record, QUILLERY_ITEM_ISBN, "9784048930659"));
    const QString line = lineOf(record);
    // The line is read back through the host's own check, so a value that broke the column layout
    // shows up as a wrong kind, with its reason printed.
    const PluginRecord checked = checkPluginRecord(line);
    ASSERT_EQ(checked.kind, PluginRecord::Kind::Record) << checked.reason.toStdString();
    for (const auto& c : cases)
        EXPECT_EQ(checked.record.text(c.item), QString::fromUtf16(c.stored)) << c.what;
    EXPECT_EQ(checked.record.text(Item::ISBN), QStringLiteral("9784048930659"));
    // Volume was never set, so it stays empty: a set writes only its own item.
    EXPECT_TRUE(checked.record.text(Item::Volume).isEmpty());

    // Setting again replaces; an empty value empties; the count and numbers
    // outside the items are refused.
    ASSERT_TRUE(quillery_record_set(&record, QUILLERY_ITEM_TITLE, "別の題"));
    ASSERT_TRUE(quillery_record_set(&record, QUILLERY_ITEM_MEMO, ""));
    EXPECT_FALSE(quillery_record_set(&record, QUILLERY_ITEM_COUNT, "3"));
    // Numbers just below and just above the item range are refused, as well as the count item.
    EXPECT_FALSE(quillery_record_set(&record, 0, "x"));
    EXPECT_FALSE(quillery_record_set(&record, QUILLERY_LAST_ITEM + 1, "x"));
    const PluginRecord again = checkPluginRecord(lineOf(record));
    ASSERT_EQ(again.kind, PluginRecord::Kind::Record);
    EXPECT_EQ(again.record.text(Item::Title), QStringLiteral("別の題"));
    EXPECT_TRUE(again.record.text(Item::Memo).isEmpty());
    quillery_record_clear(&record);

    // An empty record is a line of 71 empty columns.
    EXPECT_EQ(lineOf(record), QString(kLineColumns - 1, u','));
}

TEST(RecordBuilder, ExchangeFileLines)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + QStringLiteral("/Temp.dat")).toUtf8();
    const char* lines[] = {"a,b", "c"};
    ASSERT_TRUE(quillery_write_exchange_lines(path.constData(), lines, 2));
    QFile file(QString::fromUtf8(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with a UTF-8 byte order mark, and every line ends in CRLF, the last one
    // included.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF" "a,b\r\nc\r\n"));
    file.close();
    // Writing no lines with a null array removes the file instead of leaving it empty.
    ASSERT_TRUE(quillery_write_exchange_lines(path.constData(), nullptr, 0));
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(path)));
    EXPECT_FALSE(quillery_write_exchange_lines("/nonexistent-folder/Temp.dat", lines, 1));
}
