// Inputs the fuzz targets found faults with, replayed as the targets use
// them, so that each fault stays fixed. Run under the sanitizers (the dev
// preset), an undefined-behaviour finding fails here as it did there.

#include "collection/record_line.h"
#include "exchange/lzh/lzh_extract.h"
#include "exchange/lzh/lzh_reader.h"
#include "exchange/import_line.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

TEST(FuzzFindings, EmptyTextEncodesToTheMarkAlone)
{
    EXPECT_EQ(encodeUtf16LeWithBom(QStringView()), QByteArray("\xFF\xFE", 2));
}

// Lines with empty fields once made the record builder copy from a null
// pointer.
TEST(FuzzFindings, LinesWithEmptyFieldsParseAndRoundTrip)
{
    for (const char* name : {"robustness/record_line_empty_field.bin", "robustness/import_line_empty_field.bin"}) {
        const QString text = decodeText(readFile(fixturePath(QString::fromLatin1(name))));
        for (QStringView line : splitLines(text)) {
            TBase record;
            if (ParseRecordLine(0, record, line)) {
                TBase again;
                EXPECT_TRUE(ParseRecordLine(0, again, recordLine(record))) << name;
            }
            static const ImportRules rules;
            if (const auto fields = normaliseCurrentLine(line, rules))
                EXPECT_TRUE(ParseRecordLine(0, record, joinImportFields(*fields))) << name;
            if (const auto fields = convertVer1Line(line, rules))
                EXPECT_TRUE(ParseRecordLine(0, record, joinImportFields(*fields))) << name;
        }
    }
}

// A damaged header made libarchive fail without an error text, so the
// listing reported neither success nor a reason.
TEST(FuzzFindings, DamagedArchiveFailsWithAReason)
{
    const QString archive = fixturePath(QStringLiteral("robustness/lzh_error_without_reason.lzh"));
    const LzhListing listing = listLzhArchive(archive);
    EXPECT_TRUE(listing.ok || !listing.error.isEmpty());
    QTemporaryDir target;
    const LzhResult extracted = extractLzhArchive(archive, target.path());
    EXPECT_TRUE(extracted.ok || !extracted.error.isEmpty());
}

}  // namespace
