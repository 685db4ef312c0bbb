/*
 * Tests IniFile, which reads and writes the program's sectioned settings files, together with its
 * integer parser and PrepareIniFile. The tests cover how lines split into sections and keys, and
 * how integers, strings and booleans are read with fallbacks. They check that writes keep the
 * existing order and spelling, and that a failed save leaves the file on disk unchanged. Test
 * files are written as UTF-16 through the support helpers. PrepareIniFile converts CP932 files, or
 * UTF-16 files with bare LF line ends, into that form before IniFile reads them.
 */
#include "io/text_codec.h"
#include "settings/ini_file.h"
#include "settings/prepare_ini.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

// The sample mixes CR LF with one bare LF and includes a key before any section and comment lines.
// It also has padded names and values, a line without '=', a value that contains '=', and a
// section name padded inside its brackets.
const QString kSample = QStringLiteral(
    "Stray=before any section\r\n"
    "; a comment\r\n"
    "[Main Setting]\r\n"
    "  TOP = 120  \r\n"
    "Left=$1F\n"
    "Width=0x20\r\n"
    "Height=abc\r\n"
    "MaxSize=-1\r\n"
    "Zero=0\r\n"
    "Neg=-$10\r\n"
    "AllBits=$FFFFFFFF\r\n"
    "Huge=99999999999\r\n"
    "Empty=\r\n"
    "no equals sign here\r\n"
    "Formula = a=b \r\n"
    "\r\n"
    "  [ ItemListSet ]  \r\n"
    ";Sort1=up\r\n"
    "Sort1=down\r\n");

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("Setting.ini")) const { return dir.filePath(name); }
};

// One row of the integer table; every lookup passes -7 as the fallback.
struct IntegerCase {
    const char* section;
    const char* key;
    int expected;
};

}  // namespace

TEST_F(IniFileTest, ReadsIntegersByTheFileRules)
{
    writeFile(path(), utf16(kSample));
    const IniFile ini(path());
    // Worked values: "$1F" gives 31, "0x20" gives 32 and "-$10" gives -16. "$FFFFFFFF" gives -1 as
    // a 32-bit value, while "99999999999" does not fit and yields -7. Non-integer, empty,
    // missing-key and missing-section cases all yield -7.
    const IntegerCase cases[] = {
        {"Main Setting", "TOP", 120},     {"main setting", "top", 120},  // names ignore case
        {"Main Setting", "Left", 31},     {"Main Setting", "Width", 32},
        {"Main Setting", "Height", -7},   // not an integer: the default
        {"Main Setting", "MaxSize", -1},  {"Main Setting", "Neg", -16},
        {"Main Setting", "AllBits", -1},  {"Main Setting", "Huge", -7},
        {"Main Setting", "Empty", -7},    {"Main Setting", "Missing", -7},
        {"Nowhere", "TOP", -7},
    };
    for (const IntegerCase& c : cases)
        EXPECT_EQ(ini.readInteger(QString::fromLatin1(c.section), QString::fromLatin1(c.key), -7), c.expected)
            << c.section << "/" << c.key;
}

TEST_F(IniFileTest, ReadsStringsAndBooleans)
{
    writeFile(path(), utf16(kSample));
    const IniFile ini(path());
    // The commented ";Sort1=up" line is skipped, so the live value "down" is read, and the key
    // matches ignoring case.
    EXPECT_EQ(ini.readString(u"ItemListSet", u"sort1", QStringLiteral("up")), QStringLiteral("down"));
    // Only the first '=' splits the line, and the spaces around the value are trimmed.
    EXPECT_EQ(ini.readString(u"Main Setting", u"Formula"), QStringLiteral("a=b"));
    // An empty value is returned as empty text, not the fallback.
    EXPECT_EQ(ini.readString(u"Main Setting", u"Empty", QStringLiteral("dflt")), QString());
    // A key before any section belongs to no section, and a line without '=' is not a key.
    EXPECT_FALSE(ini.hasKey(u"Main Setting", u"Stray"));
    EXPECT_FALSE(ini.hasKey(u"Main Setting", u"no equals sign here"));
    EXPECT_EQ(ini.sectionNames(), QStringList({"Main Setting", "ItemListSet"}));
    EXPECT_EQ(ini.keyNames(u"ItemListSet"), QStringList({"Sort1"}));

    // readBool reads an integer: nonzero is true and zero is false, while non-integer or missing
    // values give the fallback.
    EXPECT_TRUE(ini.readBool(u"Main Setting", u"MaxSize", false));  // any nonzero integer
    EXPECT_TRUE(ini.readBool(u"Main Setting", u"Left", false));
    EXPECT_FALSE(ini.readBool(u"Main Setting", u"Zero", true));
    EXPECT_TRUE(ini.readBool(u"Main Setting", u"Height", true));  // not an integer: the default
    EXPECT_FALSE(ini.readBool(u"Main Setting", u"Missing", false));
}

TEST_F(IniFileTest, KeepsOrderAndAppendsNewNamesAtTheEnd)
{
    writeFile(path(), utf16(QStringLiteral("[B]\r\nz=1\r\na=2\r\n[A]\r\nk=v\r\n")));
    IniFile ini(path());
    // The section "B" and key "a" are matched ignoring case, so the value changes in place and the
    // file's spelling is kept.
    ini.writeInteger(u"b", u"A", 5);  // existing key, other case: stays in place and keeps its spelling
    ini.writeString(u"B", u"new", QStringLiteral("x"));
    ini.writeBool(u"C", u"flag", true);
    ini.writeBool(u"C", u"off", false);
    ASSERT_TRUE(ini.save().ok);
    // New keys go at the end of their section and new sections at the end of the file. Booleans
    // are stored as 1 and 0, and every section is followed by a blank line.
    EXPECT_EQ(readFile(path()), utf16(QStringLiteral("[B]\r\nz=1\r\na=5\r\nnew=x\r\n\r\n"
                                                     "[A]\r\nk=v\r\n\r\n"
                                                     "[C]\r\nflag=1\r\noff=0\r\n\r\n")));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedAtTheFirstWrite)
{
    IniFile ini(path());
    // Reading a missing file returns the fallbacks without creating the file; only save writes it.
    EXPECT_EQ(ini.readString(u"Out Soft", u"Edit", QStringLiteral("NOTEPAD.EXE")), QStringLiteral("NOTEPAD.EXE"));
    EXPECT_FALSE(QFile::exists(path()));
    ini.writeString(u"Out Soft", u"Edit", QStringLiteral("メモ帳"));
    ASSERT_TRUE(ini.save().ok);
    EXPECT_EQ(IniFile(path()).readString(u"out soft", u"edit"), QStringLiteral("メモ帳"));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotForgeKeys)
{
    IniFile ini(path());
    // The value holds CR LF and a section header. After rereading, no Evil section exists and A
    // still has only the key k.
    ini.writeString(u"A", u"k", QStringLiteral("x\r\n[Evil]\r\ny=1"));
    ASSERT_TRUE(ini.save().ok);
    const IniFile reread(path());
    EXPECT_FALSE(reread.hasSection(u"Evil"));
    EXPECT_EQ(reread.keyNames(u"A"), QStringList({"k"}));
}

TEST_F(IniFileTest, FailedSaveKeepsTheOldFile)
{
    const QByteArray before = utf16(QStringLiteral("[A]\r\nk=old\r\n\r\n"));
    writeFile(path(), before);
    IniFile ini(path());
    ini.writeString(u"A", u"k", QStringLiteral("new"));
    // Writes fail with this text until the failure is cleared with an empty text, so later tests
    // are not affected.
    setInjectedWriteFailure(QStringLiteral("No space left on device"));
    const WriteResult result = ini.save();
    setInjectedWriteFailure({});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("No space left on device"));
    // The unsaved change is still held in memory after the failure.
    EXPECT_TRUE(ini.isModified());
    EXPECT_EQ(readFile(path()), before);
}

TEST_F(IniFileTest, IntegerTextForms)
{
    // Accepted forms include a leading '+' and a "0X" prefix in either case. INT_MIN fits, but one
    // past INT_MAX does not.
    EXPECT_EQ(parseIniInteger(u"+7"), 7);
    EXPECT_EQ(parseIniInteger(u"0X1a"), 26);
    EXPECT_EQ(parseIniInteger(u"-2147483648"), INT_MIN);
    EXPECT_EQ(parseIniInteger(u"2147483648"), std::nullopt);
    // Rejected: empty text, a sign or prefix alone, a decimal point, trailing letters, an inner
    // space, nine hex digits, a sign after '$', and fullwidth digits.
    for (const char16_t* bad : {u"", u"-", u"$", u"0x", u"1.5", u"12abc", u"1 2", u"$123456789", u"$-1", u"１２"})
        EXPECT_EQ(parseIniInteger(bad), std::nullopt) << QString::fromUtf16(bad).toStdString();
}

TEST_F(IniFileTest, Cp932SettingsFileIsPreparedThenReadCorrectly)
{
    const QString text = QStringLiteral("[Font]\r\nName=ＭＳ Ｐゴシック\r\n[Entry]\r\nPurachaseSet=購入\r\nReadSet=既読～\r\n");
    const QByteArray cp932 = encodeCp932(text);
    // Detection is asserted first, so a failure below points at the conversion rather than at
    // detection.
    ASSERT_EQ(detectEncoding(cp932), TextEncoding::Cp932);
    writeFile(path(), cp932);

    ASSERT_TRUE(PrepareIniFile(path()).ok);
    const QByteArray prepared = readFile(path());
    // The prepared file must equal exactly the bytes the program itself writes for this text.
    EXPECT_EQ(prepared, utf16(text));
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(u"Font", u"Name"), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(ini.readString(u"Entry", u"ReadSet"), QStringLiteral("既読～"));
}

TEST_F(IniFileTest, PrepareRewritesUtf16AndLeavesAMissingFileMissing)
{
    // A UTF-16 file with bare LF line ends is rewritten the way the program writes.
    writeFile(path(), utf16(QStringLiteral("[A]\nk=v")));
    ASSERT_TRUE(PrepareIniFile(path()).ok);
    // The missing final line break is added and LF becomes CR LF.
    EXPECT_EQ(readFile(path()), utf16(QStringLiteral("[A]\r\nk=v\r\n")));

    // A missing file counts as success and is not created.
    EXPECT_TRUE(PrepareIniFile(path(QStringLiteral("none.ini"))).ok);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.ini"))));
}
