// The candidate rows of a lookup for an existing volume: which values they
// take from each plug-in, and how the ticked ones reach the form in the two
// merge modes.

#include "collection/record_line.h"
#include "entry/lookup_candidates.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

// Row indices into CandidateRows. kTitleRow also indexes the permission array, so a row and its
// tick share the same position.
constexpr int kTitleRow = 1;
constexpr int kAuthorRow = 5;
constexpr int kFirstDateRow = 24;

// Builds a record as a stored line would read. Each listed value goes into an array indexed by
// item number, and unlisted items stay empty. The array is joined into a record line and parsed
// back into a TBase.
TBase found(std::initializer_list<std::pair<int, const char*>> values)
{
    std::array<QString, kLastItem + 1> fields;
    for (const auto& [item, text] : values)
        fields[size_t(item)] = QString::fromUtf8(text);
    TBase record;
    // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's ASSERT macros need a void function. A
    // parse failure is reported, but the record is still returned.
    EXPECT_TRUE(ParseRecordLine(0, record, recordLineFromFields(fields)));
    return record;
}

std::array<bool, kFetchableEntryItems> allTicked()
{
    std::array<bool, kFetchableEntryItems> on;
    on.fill(true);
    return on;
}

// Joins year, month and day with slashes. A form holding only the year 2010 gives "2010//", which
// is the form the merge cases expect.
QString date(const VolumeFields& form)
{
    return form[Item::FirstY] + u'/' + form[Item::FirstM] + u'/' + form[Item::FirstD];
}

// The first record to give a value keeps its row, so 一番 stays and 二番 is dropped. A later record
// still fills rows that are empty. The date row takes "Y/M/D" with missing parts left blank.
TEST(LookupCandidatesTest, EarlierPluginsKeepTheirValuesAndEmptyDatesStayEmpty)
{
    CandidateRows rows = newCandidateRows(allTicked());
    takeCandidateValues(rows, found({{Item::Title, "一番"}}));
    takeCandidateValues(rows, found({{Item::Title, "二番"}, {Item::Author1, "著者"}, {Item::FirstY, "2014"}}));
    EXPECT_EQ(rows[kTitleRow].value, QStringLiteral("一番"));
    EXPECT_EQ(rows[kAuthorRow].value, QStringLiteral("著者"));
    EXPECT_EQ(rows[kFirstDateRow].value, QStringLiteral("2014//"));
    EXPECT_TRUE(rows[26].value.isEmpty());  // "//" is no value
}

struct MergeCase {
    const char* name;
    bool overwrite;
    const char* typedTitle;
    const char* typedYear;  // the user's first date: year only
    const char* fetchedDate;
    const char* title;
    const char* date;
};

// Without overwrite, only blank fields are filled. With overwrite, fetched values replace typed
// ones, so 2010 becomes 2014 in the last two cases.
TEST(LookupCandidatesTest, BothMergeModes)
{
    const MergeCase cases[] = {
        {"blanks filled", false, "", "", "2014/04/08", "取得", "2014/04/08"},
        {"typed kept", false, "入力", "2010", "2014/04/08", "入力", "2010//"},
        {"overwritten", true, "入力", "2010", "2014/04/08", "取得", "2014/04/08"},
        {"empty parts never overwrite", true, "入力", "2010", "2014//", "取得", "2014//"},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CandidateRows rows = newCandidateRows(allTicked());
        // Rows are set by hand instead of through takeCandidateValues, so the merge is tested on
        // its own.
        rows[kTitleRow].value = QStringLiteral("取得");
        rows[kFirstDateRow].value = QString::fromUtf8(c.fetchedDate);
        VolumeFields form;
        form[Item::Title] = QString::fromUtf8(c.typedTitle);
        form[Item::FirstY] = QString::fromUtf8(c.typedYear);
        // Author1 is typed, but its row has no value, so both modes must leave it as typed.
        form[Item::Author1] = QStringLiteral("入力の著者");
        mergeCandidates(form, rows, c.overwrite);
        EXPECT_EQ(form[Item::Title], QString::fromUtf8(c.title));
        EXPECT_EQ(date(form), QString::fromUtf8(c.date));
        EXPECT_EQ(form[Item::Author1], QStringLiteral("入力の著者"));  // nothing fetched
    }
}

// The title row is unticked. It is still offered a fetched value, but the merge leaves the form's
// title empty even in overwrite mode, while the ticked author row is merged.
TEST(LookupCandidatesTest, UntickedRowsLeaveTheForm)
{
    std::array<bool, kFetchableEntryItems> permissions = allTicked();
    permissions[kTitleRow] = false;
    CandidateRows rows = newCandidateRows(permissions);
    takeCandidateValues(rows, found({{Item::Title, "取得"}, {Item::Author1, "著者"}}));
    VolumeFields form;
    mergeCandidates(form, rows, true);
    EXPECT_TRUE(form[Item::Title].isEmpty());
    EXPECT_EQ(form[Item::Author1], QStringLiteral("著者"));
}

}  // namespace
