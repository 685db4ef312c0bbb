#include "entry/product_codes.h"
#include "support/test_support.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

struct CodeCase {
    QString input;
    QString expected;
};

void expectAll(QString (*check)(QStringView), const QList<CodeCase>& cases)
{
    for (const CodeCase& c : cases)
        EXPECT_EQ(check(c.input), c.expected) << "input: " << c.input.toStdString();
}

struct FixtureRow {
    QString id, input, isbn13, isbn10;
};

QList<FixtureRow> readIsbnFixture()
{
    QList<FixtureRow> rows;
    const QString text = QString::fromUtf8(readFile(fixturePath("isbn/isbn_cases.tsv")));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#') || line.startsWith(u"id\t"))
            continue;
        const QStringList cols = line.split(u'\t');
        if (cols.size() >= 5)
            rows.append({cols[0], cols[1], cols[3], cols[4]});
    }
    return rows;
}

}  // namespace

TEST(ISBNCD, NormalisesTypedCodes)
{
    expectAll(ISBNCD, {
        {"", ""},
        // Japanese group: stored as ISBN-13, check digit recomputed.
        {"4-06-182592-5", "9784061825925"},
        {"4 06 182592 5", "9784061825925"},
        {"4-06-182595-x", "9784061825956"},
        {"4-06-182592-9", ""},
        // Other groups stay ten characters, "x" upper-cased.
        {"0-19-963209-x", "019963209X"},
        {"1-85798-218-5", "1857982185"},
        {"1-85798-218-6", ""},               // one digit changed
        {"18579A2185", ""},                  // a letter among the first nine
        {"185798218", ""},                   // nine digits
        {"9784061825925", "9784061825925"},
        {"978 4 06 182592 5", "9784061825925"},
        {"9784061825928", ""},               // wrong check digit
        {"4901234567894", "4901234567894"},  // JAN bar code
        // Two bar codes read as one: the first decides.
        {"97840618259251920193007003", "9784061825925"},
        {"97840618259281920193007003", ""},
        {"9784061825925192019300700", ""},   // 25 characters
        // Article numbers: blanks removed, nothing checked; "b" is no such number.
        {"B00 ABC DEF1", "B00ABCDEF1"},
        {"B-1", "B-1"},
        {"b00ABCDEF1", ""},
        // Full-width digits are not digits.
        {"４０６１８２５９２５", ""},
    });
}

TEST(JANCD, ChecksTheFirstThirteenCharacters)
{
    expectAll(JANCD, {
        {"", ""},
        {"4901234567894", "4901234567894"},
        {"4901234567894 extra", "4901234567894 extra"},  // returned whole
        {"4901234567895", ""},
        {"490123456789", ""},
        {"490-234567894", ""},  // separators are not removed here
        {"9791090636071", "9791090636071"},
        {"0000000000000", "0000000000000"},
    });
}

TEST(ASINCD, GivesTheTenCharacterIsbn)
{
    expectAll(ASINCD, {
        {"", ""},
        {"9784061825925", "4061825925"},
        {"978-4-06-182592-0", "4061825925"},  // EAN check digit not examined
        {"9784061825956", "406182595X"},      // check character 10 written "X"
        {"9791090636071", "1090636075"},      // 979 built the same way
        {"9781234567835", "1234567830"},      // check character 11 written "0"
        {"978406182", ""},                    // too short for nine digits
        {"4-06-182592-5", "4061825925"},     // a Japanese ISBN-10 stays ten here
        {"019963209x", "019963209X"},
        {"4061825928", ""},
        {"4 06 1825925", ""},                 // blanks are not removed
        {"B00ABCDEF1", ""},
    });
}

// Published test cases of ISBN libraries, under this program's rules: no text
// prefix is stripped, an all-zero ISBN-10 passes the plain check rule, JAN
// codes outside 978/979 are valid product codes, and Japanese ISBN-10s
// become ISBN-13s.
TEST(ISBNCD, PublishedCasesUnderTheseRules)
{
    const QHash<QString, QString> expected = {
        {"I01", "0826497527"}, {"I02", ""}, {"I03", "954430603X"}, {"I04", "954430603X"},
        {"I05", ""}, {"I06", "0000000000"}, {"I07", ""}, {"I08", "9780826497529"},
        {"I09", ""}, {"I10", "9791090636071"}, {"I11", ""}, {"I12", ""},
        {"I13", "9700000000000"}, {"I14", ""}, {"I15", ""}, {"I16", ""},
        {"I17", ""}, {"I18", ""}, {"I19", "9143010199"}, {"I20", ""},
        {"I21", ""}, {"I22", ""}, {"I23", ""},
        {"S01", ""}, {"S02", ""}, {"S03", ""}, {"S04", ""}, {"S05", ""},
        {"S06", "7501031311309"}, {"S07", "1857982185"}, {"S08", "9781857982183"},
        {"S09", ""}, {"S10", "9791843123391"}, {"S11", ""}, {"S12", ""},
        {"S13", "019963209X"}, {"S14", "013036004X"}, {"S15", "9780887276743"},
        {"O01", "9784798142418"}, {"O02", "9784873117522"}, {"O03", "9784798031804"},
    };
    const QList<FixtureRow> rows = readIsbnFixture();
    ASSERT_EQ(rows.size(), expected.size());
    for (const FixtureRow& row : rows) {
        ASSERT_TRUE(expected.contains(row.id)) << row.id.toStdString();
        EXPECT_EQ(ISBNCD(row.input), expected[row.id]) << row.id.toStdString();
    }
}

// Every ISBN-13 of the published cases that has an ISBN-10 gives that ISBN-10.
TEST(ASINCD, PublishedIsbn13sGiveTheirIsbn10)
{
    int checked = 0;
    for (const FixtureRow& row : readIsbnFixture()) {
        QString isbn13 = row.isbn13;
        QString isbn10 = row.isbn10;
        isbn13.remove(u' ');
        isbn10.remove(u'-').remove(u' ');
        if (!isbn13.startsWith(u"978") || isbn10.isEmpty())
            continue;
        EXPECT_EQ(ASINCD(isbn13), isbn10) << row.id.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 5);
}
