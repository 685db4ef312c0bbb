/*
 * Tests for turning a form's year, month and day boxes into the stored date, and for checking and
 * comparing stored dates. NormalizeDate takes a TYMD of typed text and a message sink. A good date
 * comes back with a four-digit year, two-digit month and day, and ** for unknown parts. An
 * impossible date comes back empty without a message, and a malformed one comes back empty after
 * exactly one warning with an OK button. IsValidDate accepts only complete real dates, and
 * DateForCompare reads placeholders as the first day.
 */
#include "collection/dates.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// Expected warning texts, compared character for character with what NormalizeDate reports.
const QString kYearFormat = QStringLiteral("年入力に誤りがあります");
const QString kNeedYear = QStringLiteral("年を入力して下さい");
const QString kNeedMonth = QStringLiteral("月を入力して下さい");
const QString kFourDigits = QStringLiteral("年は4桁で入力してください");
const QString kMonthRange = QStringLiteral("月は1～12の間で入力してください");

// One typed date. An empty stored TYMD means the date is rejected, and the warning field tells
// whether a message must come with that result.
struct DateCase {
    const char16_t* name;
    TYMD typed;
    TYMD stored;
    QString warning;  // empty: no message expected
};

}  // namespace

namespace quillery {
// Lets googletest print a TYMD as (Y, M, D) when a comparison fails. It sits in the quillery
// namespace so argument-dependent lookup finds it.
void PrintTo(const TYMD& d, std::ostream* os)
{
    *os << '(' << d.Y.toStdString() << ", " << d.M.toStdString() << ", " << d.D.toStdString() << ')';
}
}  // namespace quillery

TEST(NormalizeDate, TypedDatesBecomeTheirStoredForm)
{
    // Era years map by fixed offsets: H25 is 1988 + 25 = 2013, S60 is 1925 + 60 = 1985, R5 is 2018
    // + 5 = 2023, and 昭和64 and H 1 both give 1989.
    const QList<DateCase> cases = {
        {u"complete date gets two-digit month and day", {"2013", "5", "1"}, {"2013", "05", "01"}, {}},
        {u"Heisei year, lower case letter", {"h25", "4", ""}, {"2013", "04", "**"}, {}},
        {u"Showa year alone", {"S60", "", ""}, {"1985", "**", "**"}, {}},
        {u"era year with blanks", {"H 1", "", ""}, {"1989", "**", "**"}, {}},
        {u"Reiwa year", {"R5", "4", "1"}, {"2023", "04", "01"}, {}},
        {u"Reiwa year, lower case letter", {"r1", "", ""}, {"2019", "**", "**"}, {}},
        {u"Showa by name", {"昭和64", "1", "7"}, {"1989", "01", "07"}, {}},
        {u"Heisei by name with blanks", {"平成 25", "4", ""}, {"2013", "04", "**"}, {}},
        {u"Reiwa by name", {"令和2", "", ""}, {"2020", "**", "**"}, {}},
        {u"leap day in a leap year", {"2012", "2", "29"}, {"2012", "02", "29"}, {}},
        {u"leap day in a common year is dropped silently", {"2013", "02", "29"}, {}, {}},
        {u"30 February is dropped silently", {"2013", "2", "30"}, {}, {}},
        {u"day 31 of a 30-day month", {"2013", "4", "31"}, {}, {}},
        {u"2000 is a leap year", {"2000", "2", "29"}, {"2000", "02", "29"}, {}},
        {u"1900 is not", {"1900", "2", "29"}, {}, {}},
        {u"day 0", {"2013", "5", "0"}, {}, {}},
        {u"placeholders typed are written again", {"2013", "**", "**"}, {"2013", "**", "**"}, {}},
        {u"year only", {"2013", "", ""}, {"2013", "**", "**"}, {}},
        {u"spaces inside the boxes", {"20 13", " 1 2", "0 1 "}, {"2013", "12", "01"}, {}},
        {u"signed and zero-padded parts", {"2013", "+5", "007"}, {"2013", "05", "07"}, {}},
        {u"nothing typed", {"", "", ""}, {}, {}},
        {u"only placeholders typed", {"****", "**", "**"}, {}, {}},
        {u"text in the day box counts as not typed", {"2013", "5", "abc"}, {"2013", "05", "**"}, {}},
        {u"era letter alone", {"S", "", ""}, {}, kYearFormat},
        {u"era letter with text", {"H2x", "1", "1"}, {}, kYearFormat},
        {u"Reiwa letter alone", {"R", "", ""}, {}, kYearFormat},
        {u"era name alone", {"令和", "5", ""}, {}, kYearFormat},
        {u"era name with the first-year word", {"平成元", "", ""}, {}, kYearFormat},
        {u"two-digit year", {"13", "", ""}, {}, kFourDigits},
        {u"five-digit year", {"20130", "1", "1"}, {}, kFourDigits},
        {u"day without month", {"2013", "", "5"}, {}, kNeedMonth},
        {u"month without year", {"", "5", ""}, {}, kNeedYear},
        {u"day without year", {"", "", "5"}, {}, kNeedYear},
        {u"month 13", {"2013", "13", ""}, {}, kMonthRange},
        {u"month 0", {"2013", "0", "1"}, {}, kMonthRange},
        {u"month too long for any integer", {"2013", "99999999999999999999999", ""}, {}, kMonthRange},
        // Four characters but no calendar year: rejected without a message
        // when complete, like any other impossible date.
        {u"negative year", {"-123", "1", "1"}, {}, {}},
        {u"signed year", {"+123", "1", "1"}, {}, {}},
        {u"year zero", {"0000", "1", "1"}, {}, {}},
        {u"smallest year", {"0001", "1", "1"}, {"0001", "01", "01"}, {}},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        // A fresh sink for each case keeps one case's warning from being counted against the next.
        RecordingMessages messages;
        EXPECT_EQ(NormalizeDate(c.typed, messages), c.stored);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(messages.messages.isEmpty()) << messages.texts().join(u'|').toStdString();
        } else {
            // ASSERT stops the test when the count differs, so messages[0] is read only when it
            // exists.
            ASSERT_EQ(messages.messages.size(), 1);
            EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
            EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
            EXPECT_EQ(messages.messages[0].text, c.warning);
        }
    }
}

TEST(NormalizeDate, BulkRegistrationPageLeavesTheMissingDayEmpty)
{
    RecordingMessages messages;
    // The third argument keeps a missing day empty instead of **. A missing month still becomes
    // **, and a typed month is still padded to two digits.
    EXPECT_EQ(NormalizeDate({"2013", "", ""}, messages, true), (TYMD{"2013", "**", ""}));
    EXPECT_EQ(NormalizeDate({"2013", "5", ""}, messages, true), (TYMD{"2013", "05", ""}));
    EXPECT_EQ(NormalizeDate({"2013", "5", "1"}, messages, true), (TYMD{"2013", "05", "01"}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(IsValidDate, AcceptsOnlyCompletePossibleDates)
{
    // A single-digit month passes here. The year must still be four ASCII digits, the month 1 to
    // 12, and the day must exist in that month of that year.
    EXPECT_TRUE(IsValidDate(u"2012", u"02", u"29"));
    EXPECT_TRUE(IsValidDate(u"2013", u"12", u"31"));
    EXPECT_TRUE(IsValidDate(u"2013", u"4", u"30"));
    EXPECT_FALSE(IsValidDate(u"2013", u"04", u"31"));
    EXPECT_FALSE(IsValidDate(u"2013", u"02", u"29"));
    EXPECT_FALSE(IsValidDate(u"", u"01", u"01"));
    EXPECT_FALSE(IsValidDate(u"2013", u"", u"01"));
    EXPECT_FALSE(IsValidDate(u"2013", u"01", u""));
    EXPECT_FALSE(IsValidDate(u"2013", u"**", u"**"));
    EXPECT_FALSE(IsValidDate(u"213", u"01", u"01"));
    EXPECT_FALSE(IsValidDate(u"2013", u"13", u"01"));
    EXPECT_FALSE(IsValidDate(u"-123", u"01", u"01"));
    EXPECT_FALSE(IsValidDate(u"２０１３", u"01", u"01"));  // full-width digits
}

TEST(DateForCompare, PlaceholdersReadAsTheFirstDay)
{
    EXPECT_EQ(DateForCompare(u"2013/05/**"), QStringLiteral("2013/05/01"));
    EXPECT_EQ(DateForCompare(u"2013/**/**"), QStringLiteral("2013/01/01"));
    EXPECT_EQ(DateForCompare(u"****/**/**"), QStringLiteral("0101/01/01"));
    EXPECT_EQ(DateForCompare(u"2013/05/07"), QStringLiteral("2013/05/07"));
    EXPECT_EQ(DateForCompare(u""), QString());
}
