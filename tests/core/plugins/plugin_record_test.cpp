// The check every record written by a plug-in passes: a volume, nothing, or
// a refusal with its reason; never a row with its values in the wrong
// columns.

#include "collection/record_line.h"
#include "plugins/plugin_record.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

QString lineOf(std::initializer_list<std::pair<int, QString>> values)
{
    std::array<QString, kLastItem + 1> fields;
    for (const auto& [item, text] : values)
        fields[size_t(item)] = text;
    return recordLineFromFields(fields);
}

QString fields(int count, const QString& first = QStringLiteral("t"))
{
    QStringList list(count, QString());
    list[0] = first;
    return list.join(u',');
}

}  // namespace

TEST(PluginRecord, HostileAndOrdinaryLines)
{
    using Kind = PluginRecord::Kind;
    const QString good = lineOf({{Item::Title, QStringLiteral("本")}, {Item::ISBN, QStringLiteral("9784062630863")}});
    QString unquotedBlank = good;
    unquotedBlank.replace(QStringLiteral("本"), QStringLiteral("Clean Code"));  // a blank splits the title
    struct Case {
        const char* name;
        QString text;
        Kind kind;
        const char* reason;  // the start of the refusal's reason
    };
    const Case cases[] = {
        {"empty", QString(), Kind::Nothing, ""},
        {"blanks only", QStringLiteral(" \t "), Kind::Nothing, ""},
        {"the program's own line", good, Kind::Record, ""},
        {"68 fields", fields(68), Kind::Record, ""},
        {"67 fields", fields(67), Kind::Refused, "項目が足りません"},
        {"a line of text", QStringLiteral("<html>error</html>"), Kind::Refused, "項目が足りません"},
        {"an unquoted blank", unquotedBlank, Kind::Refused, "項目が多すぎます"},
        {"two records run together", good + good, Kind::Refused, "項目が多すぎます"},
        {"thousands of commas", QString(5000, u','), Kind::Refused, "項目が多すぎます"},
        {"a line break", good + QStringLiteral("\r\n") + good, Kind::Refused, "1件のデータが複数の行"},
        {"quoted comma and quote", fields(71, QStringLiteral("\"a,b \"\"c\"\"\"")), Kind::Record, ""},
    };
    for (const Case& c : cases) {
        const PluginRecord checked = checkPluginRecord(c.text);
        EXPECT_EQ(checked.kind, c.kind) << c.name;
        if (*c.reason)
            EXPECT_TRUE(checked.reason.startsWith(QString::fromUtf8(c.reason))) << c.name << ": " << checked.reason.toStdString();
        else
            EXPECT_TRUE(checked.reason.isEmpty()) << c.name;
        if (checked.kind == Kind::Record) {
            // What passes is written as the collection writes it, and reads
            // back as the same volume.
            EXPECT_TRUE(isStorableRecordLine(checked.line)) << c.name;
            EXPECT_EQ(checkPluginRecord(checked.line).line, checked.line) << c.name;
        }
    }
    const PluginRecord book = checkPluginRecord(good);
    EXPECT_EQ(book.record.text(Item::Title), u"本");
    EXPECT_EQ(book.record.text(Item::ISBN), u"9784062630863");
    EXPECT_EQ(checkPluginRecord(fields(71, QStringLiteral("\"a,b \"\"c\"\"\""))).record.text(1),
              u"a，b ”c”");
}
