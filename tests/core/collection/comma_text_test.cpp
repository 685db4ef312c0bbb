/*
 * Tests for the comma-separated field reader and writer used for record lines. A parameterised
 * suite checks how splitCommaText treats empty lines, trailing commas, quoting, doubled quotes and
 * blanks, and a round-trip test checks which fields appendCommaTextField quotes.
 */
#include "collection/comma_text.h"

#include <gtest/gtest.h>

using namespace quillery;

struct SplitCase {
    const char16_t* line;
    QStringList fields;
};

class CommaTextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommaTextSplit, ReadsFieldsAsTheFileFormatDefines)
{
    EXPECT_EQ(splitCommaText(QStringView(GetParam().line)), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextSplit,
    ::testing::Values(SplitCase{u"a,b,c", {"a", "b", "c"}},
                      SplitCase{u"", {}},
                      SplitCase{u"   ", {}},
                      SplitCase{u"a,,b", {"a", "", "b"}},
                      SplitCase{u"a,", {"a", ""}},                       // a comma ending the line
                      SplitCase{u"a,,,", {"a", "", "", ""}},             // three trailing empty fields
                      SplitCase{u",a", {"", "a"}},
                      SplitCase{u"\" lead\",x", {" lead", "x"}},        // quoted keeps blanks
                      SplitCase{u"\"a\"\"b\",c", {"a\"b", "c"}},         // doubled quote
                      SplitCase{u"  a , b  ", {"a", "b"}},               // blanks around fields skipped
                      SplitCase{u"a b,c", {"a", "b", "c"}},              // blanks end unquoted fields
                      SplitCase{u"\"unterminated", {"unterminated"}},
                      SplitCase{u"\"a,b\",\"\"", {"a,b", ""}}));

// A leading blank or a tab gets the field quoted, while a plain word and an empty field are
// written bare. The final split shows that the written text reads back to the same four fields.
TEST(CommaTextWrite, QuotesOnlyFieldsWithBlanksOrControls)
{
    QString out;
    appendCommaTextField(out, u"plain");
    out += u',';
    appendCommaTextField(out, u" lead");
    out += u',';
    appendCommaTextField(out, u"tab\there");
    out += u',';
    appendCommaTextField(out, u"");
    EXPECT_EQ(out, QStringLiteral("plain,\" lead\",\"tab\there\","));
    EXPECT_EQ(splitCommaText(out), (QStringList{"plain", " lead", "tab\there", ""}));
}
