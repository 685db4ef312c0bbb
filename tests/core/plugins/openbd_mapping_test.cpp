// How an openBD record becomes a volume: who is the author, what size and
// date the record can state. Each case is a record as the service writes it.

#include "collection/item_numbers.h"
#include "collection/record.h"
#include "collection/record_line.h"
#include "openbd_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::plugins;

namespace {

// Builds one ONIX Contributor with its role code wrapped in an array and the name and its reading
// under PersonName; the reading defaults to empty.
QJsonObject person(const char* role, const char16_t* name, const char16_t* reading = u"")
{
    return QJsonObject{{"ContributorRole", QJsonArray{QLatin1String(role)}},
                       {"PersonName", QJsonObject{{"content", QString::fromUtf16(name)},
                                                  {"collationkey", QString::fromUtf16(reading)}}}};
}

// One ONIX Measure entry; type "01" is height, "02" width and "03" thickness in the cases below.
QJsonObject measure(const char* type, const char* value, const char* unit)
{
    return QJsonObject{{"MeasureType", QLatin1String(type)}, {"Measurement", QLatin1String(value)},
                       {"MeasureUnitCode", QLatin1String(unit)}};
}

// An entry with the given descriptive detail and summary fields added.
TBase mapped(const QJsonObject& descriptive, const QJsonObject& summaryExtra = {})
{
    // Every entry gets the same ISBN and title, so only the fields under test vary; an extra
    // summary key with the same name replaces these.
    QJsonObject summary{{"isbn", "9784780802047"}, {"title", "題名"}};
    for (auto it = summaryExtra.begin(); it != summaryExtra.end(); ++it)
        summary.insert(it.key(), it.value());
    QJsonObject withTitle = descriptive;
    // The title is added to the descriptive detail too, so a case only has to supply what it
    // tests.
    withTitle.insert("TitleDetail", QJsonObject{{"TitleElement", QJsonObject{{"TitleText", QJsonObject{{"content", "題名"}}}}}});
    const QJsonObject entry{{"summary", summary}, {"onix", QJsonObject{{"DescriptiveDetail", withTitle}}}};
    TBase record;
    // EXPECT_TRUE records a failed parse but does not stop here, so the record is still returned
    // and the later checks also report.
    EXPECT_TRUE(ParseRecordLine(0, record, openBdRecordLine(entry)));
    return record;
}

// Reads one item of the volume as text.
QString text(const TBase& r, int item)
{
    return r.text(item).toString();
}

}  // namespace

// Writer roles (A01) take Author1 and Author2 whatever their position. Others fill the gaps in
// order, and all contributors go to OtherAuthor as "name／role". Names lose their spaces, and
// readings become half-width kana, so "サクシャ ハナコ" becomes "ｻｸｼｬﾊﾅｺ".
TEST(OpenBdMapping, WritersComeFirstWhateverTheirPlace)
{
    const struct {
        const char* what;
        QJsonArray contributors;
        const char16_t* author1;
        const char16_t* author1Kana;
        const char16_t* author2;
        const char16_t* others;
    } cases[] = {
        {"supervisor listed first", {person("B20", u"監修　一郎", u"カンシュウ イチロウ"), person("A01", u"作者　花子", u"サクシャ ハナコ")},
         u"作者花子", u"ｻｸｼｬﾊﾅｺ", u"監修一郎", u"監修一郎／監修\r\n作者花子／著"},
        {"translator before two writers",
         {person("B06", u"訳者 三郎"), person("A01", u"一番 目"), person("A01", u"二番 目")},
         u"一番目", u"", u"二番目", u"訳者三郎／訳\r\n一番目／著\r\n二番目／著"},
        {"writers in their order", {person("A01", u"山田　玲子", u"ヤマダ レイコ"), person("A01", u"水野　菜生", u"ミズノ ナオ")},
         u"山田玲子", u"ﾔﾏﾀﾞﾚｲｺ", u"水野菜生", u"山田玲子／著\r\n水野菜生／著"},
        {"nobody writes: the others in order", {person("B01", u"編者 一"), person("A12", u"絵描 二")},
         u"編者一", u"", u"絵描二", u"編者一／編\r\n絵描二／イラスト"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TBase r = mapped({{"Contributor", c.contributors}});
        EXPECT_EQ(text(r, Item::Author1), QString::fromUtf16(c.author1));
        EXPECT_EQ(text(r, Item::Author1Kana), QString::fromUtf16(c.author1Kana));
        EXPECT_EQ(text(r, Item::Author2), QString::fromUtf16(c.author2));
        // OtherAuthor keeps its lines joined by "$$"; turning them into CRLF lets the table write
        // them as plain lines.
        EXPECT_EQ(text(r, Item::OtherAuthor).replace(QStringLiteral("$$"), QStringLiteral("\r\n")),
                  QString::fromUtf16(c.others));
    }

    // Only the summary's list: the one who wrote it first.
    const TBase summaryOnly = mapped({}, {{"author", QString::fromUtf16(u"監修者／監修 書いた人／著")}});
    // With no ONIX contributors, the summary's "name／role" list is used: the 著 entry becomes
    // Author1 although it is listed second.
    EXPECT_EQ(text(summaryOnly, Item::Author1), QStringLiteral("書いた人"));
    EXPECT_EQ(text(summaryOnly, Item::Author2), QStringLiteral("監修者"));
}

// A known form code (B108 → A5, B119 → 四六) wins over measures, and an unknown one falls back to
// them. Height is rounded up to whole centimetres: 188 mm → 19cm, 18.2 cm → 19cm, 173 mm → 18cm. A
// small value under "mm" is taken as centimetres (20 → 20cm). Width appears only when greater than
// the height: 182×257 mm → "19×26cm". Without a usable height, the size stays empty.
TEST(OpenBdMapping, SizeTheRecordCanState)
{
    const struct {
        const char* what;
        const char* formCode;  // ProductFormDetail, or empty
        QJsonArray measures;
        const char16_t* size;
    } cases[] = {
        {"the format's size name wins", "B108", {measure("01", "210", "mm"), measure("02", "148", "mm")}, u"A5"},
        {"四六", "B119", {}, u"四六"},
        {"height in mm, width missing (0)", "", {measure("01", "150", "mm"), measure("02", "0", "mm")}, u"15cm"},
        {"centimetres under the mm label", "", {measure("01", "20", "mm"), measure("02", "0", "mm")}, u"20cm"},
        {"centimetres labelled so", "", {measure("01", "18.2", "cm")}, u"19cm"},
        {"height rounded up to whole cm", "", {measure("01", "188", "mm"), measure("02", "128", "mm")}, u"19cm"},
        {"wider than high", "", {measure("01", "182", "mm"), measure("02", "257", "mm")}, u"19×26cm"},
        {"thickness is no width", "", {measure("01", "148", "mm"), measure("03", "15", "mm")}, u"15cm"},
        {"thickness alone", "", {measure("03", "15", "mm")}, u""},
        {"height 0", "", {measure("01", "0", "mm"), measure("02", "0", "mm")}, u""},
        {"not a number", "", {measure("01", "abc", "mm")}, u""},
        {"width beyond any book", "", {measure("01", "150", "mm"), measure("02", "6666666666666", "mm")}, u"15cm"},
        {"height beyond any book", "", {measure("01", "1e300", "cm")}, u""},
        {"inches are not written", "", {measure("01", "8", "in")}, u""},
        {"unknown size code, measures used", "B999", {measure("01", "173", "mm")}, u"18cm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject descriptive{{"Measure", c.measures}};
        // An empty form code leaves ProductFormDetail out of the record entirely.
        if (*c.formCode)
            descriptive.insert("ProductFormDetail", QLatin1String(c.formCode));
        EXPECT_EQ(text(mapped(descriptive), Item::Size), QString::fromUtf16(c.size));
    }
}

// Eight digits, six digits, four digits and dashed forms with one- or two-digit parts all map to
// Y/M/D. A missing month or day becomes "**", and an empty pubdate leaves all three empty.
TEST(OpenBdMapping, PublicationDates)
{
    const struct {
        const char* pubdate;
        const char* expected;  // Y/M/D
    } cases[] = {
        {"20140408", "2014/04/08"}, {"2010-01", "2010/01/**"}, {"2010-1", "2010/01/**"},
        {"2010-1-5", "2010/01/05"}, {"201404", "2014/04/**"},  {"2012", "2012/**/**"},
        {"", "//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pubdate);
        const TBase r = mapped({}, {{"pubdate", QLatin1String(c.pubdate)}});
        EXPECT_EQ(text(r, Item::FirstY) + u'/' + text(r, Item::FirstM) + u'/' + text(r, Item::FirstD),
                  QLatin1String(c.expected));
    }
}
