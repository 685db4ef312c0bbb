/*
 * Tests reading and writing the Pocket section of the settings file through PocketSettings. Its
 * fields compare in the order Enabled, Port and HomeNetwork. When nothing is stored the result is
 * off, port 8730 and the home network off. A port outside 1 to 65535, or one that is not an
 * integer, falls back to 8730, while the other fields are read independently.
 */
#include "settings/ini_file.h"
#include "settings/pocket_settings.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

TEST(PocketSettingsTest, ReadsTheStoredChoicesAndRefusesImpossiblePorts)
{
    struct Case {
        const char* section;
        PocketSettings expected;
    };
    const Case cases[] = {
        {"", PocketSettings{}},  // nothing stored: off, 8730, this computer only
        {"[Pocket]\r\nEnabled=1\r\nPort=9000\r\nHomeNetwork=1\r\n", {true, 9000, true}},
        {"[Pocket]\r\nPort=65535\r\n", {false, 65535, false}},
        {"[Pocket]\r\nPort=0\r\n", {false, 8730, false}},
        {"[Pocket]\r\nPort=65536\r\n", {false, 8730, false}},
        {"[Pocket]\r\nPort=-5\r\n", {false, 8730, false}},
        {"[Pocket]\r\nPort=abc\r\n", {false, 8730, false}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    // Every row rewrites the same file, so no values carry over from the previous row.
    for (const Case& c : cases) {
        writeFile(path, utf16(QString::fromUtf8(c.section)));
        EXPECT_EQ(readPocketSettings(IniFile(path)), c.expected) << c.section;
    }
}

TEST(PocketSettingsTest, WrittenChoicesReadBackBesideOtherSections)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    writeFile(path, utf16(QStringLiteral("[Scan]\r\nCamera=front\r\n")));
    IniFile ini(path);
    // The write leaves the other Scan section untouched, as the reread below confirms.
    writePocketSettings(ini, {true, 8123, true});
    ASSERT_TRUE(ini.save());
    const IniFile again(path);
    EXPECT_EQ(readPocketSettings(again), (PocketSettings{true, 8123, true}));
    EXPECT_EQ(again.readString(u"Scan", u"Camera"), QStringLiteral("front"));
}
