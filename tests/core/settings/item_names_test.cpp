/*
 * Tests ItemNames, the table of item display names kept in six sections (Base, BaseSub, Details,
 * DetailsSub, Other and MainSub) and stored in an ini file through IniFile. ItemDisplayName looks
 * a name up by section and key number, and itemCaption maps a flat item number to one of those
 * names. Loading replaces every name, and keys absent from the file get built-in defaults. Saving
 * writes every key, so a saved file reloads to the same table.
 */
#include "collection/item_names.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

class ItemNamesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ItemName.ini"));
};

}  // namespace

TEST_F(ItemNamesTest, MissingFileGivesTheDefaults)
{
    ItemNames names;
    // A name set before loading is discarded: loading a missing file restores the default for Base
    // key 2.
    names.setItemDisplayName(u"Base", 2, QStringLiteral("stale"));
    names.LoadItemNames(path);
    const struct {
        const char16_t* section;
        int key;
        const char16_t* name;
    } cases[] = {
        {u"Base", 1, u"ISBN"},       {u"Base", 2, u"タイトル"},        {u"Base", 19, u"備考2"},
        {u"BaseSub", 1, u"C"},        {u"BaseSub", 5, u"ONLY ONE"},     {u"Details", 1, u"購入/未購入"},
        {u"Details", 5, u"消費税"},   {u"Details", 14, u"備考2"},       {u"DetailsSub", 2, u"％"},
        {u"Other", 4, u"既読/未読"},  {u"Other", 13, u"備考7"},         {u"MainSub", 2, u"冊"},
        {u"MainSub", 4, u"円"},       {u"Base", 20, u""},               {u"Nowhere", 1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.ItemDisplayName(c.section, c.key), QString::fromUtf16(c.name))
            << QString::fromUtf16(c.section).toStdString() << " " << c.key;
}

TEST_F(ItemNamesTest, ReadsCustomNamesAndRepairsAMisplacedMarker)
{
    // The lowercase "mainsub" header still matches MainSub, and Base key 3, absent from the file,
    // keeps its default.
    writeFile(path, utf16(QStringLiteral("[Base]\r\n2=書名\r\n[BaseSub]\r\n5=購入/未購入\r\n[mainsub]\r\n2=巻\r\n")));
    ItemNames names;
    names.LoadItemNames(path);
    EXPECT_EQ(names.ItemDisplayName(u"Base", 2), QStringLiteral("書名"));
    EXPECT_EQ(names.ItemDisplayName(u"Base", 3), QStringLiteral("タイトルカナ"));
    // This stored value is not taken; the default "ONLY ONE" remains, whereas the different value
    // loaded below is kept.
    EXPECT_EQ(names.ItemDisplayName(u"BaseSub", 5), QStringLiteral("ONLY ONE"));
    // Item 20 shows MainSub key 2, so the custom name read from the file appears.
    EXPECT_EQ(names.itemCaption(20), QStringLiteral("巻"));

    writeFile(path, utf16(QStringLiteral("[BaseSub]\r\n5=単巻\r\n")));
    names.LoadItemNames(path);
    EXPECT_EQ(names.ItemDisplayName(u"BaseSub", 5), QStringLiteral("単巻"));
}

// Numbers with no caption, such as 27, 28 and 41, and those out of range, such as 69 and -1, give
// empty text.
TEST_F(ItemNamesTest, CaptionsOfItemNumbers)
{
    const ItemNames names;
    const struct {
        int item;
        const char16_t* caption;
    } cases[] = {
        {0, u"NO"},        {1, u"ISBN"},       {19, u"備考2"},     {20, u"冊"},          {21, u"購入/未購入"},
        {25, u"消費税"},   {26, u"初版発行日"}, {29, u"版"},        {30, u"発行"},        {33, u"発売予定日"},
        {36, u"ページ数"}, {38, u"画像"},       {40, u"備考2"},     {42, u"保管場所"},    {44, u"貸出日"},
        {47, u"既読/未読"}, {51, u"読書終了日"}, {63, u"備考4"},    {68, u"備考7"},
        {41, u""},         {27, u""},           {28, u""},          {69, u""},            {-1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.itemCaption(c.item), QString::fromUtf16(c.caption)) << c.item;
}

TEST_F(ItemNamesTest, SaveWritesAllKeysInOrder)
{
    ItemNames names;
    names.setItemDisplayName(u"Other", 1, QStringLiteral("本棚"));
    ASSERT_TRUE(names.SaveItemNames(path).ok);

    const IniFile ini(path);
    // All six sections are written in a fixed order, including names left at their defaults.
    EXPECT_EQ(ini.sectionNames(), QStringList({"Base", "BaseSub", "Details", "DetailsSub", "Other", "MainSub"}));
    // Key counts per section; each section holds keys 1 to its count, 58 keys in all.
    const int counts[] = {19, 5, 14, 3, 13, 4};
    int total = 0;
    for (int s = 0; s < 6; ++s) {
        QStringList expected;
        for (int k = 1; k <= counts[s]; ++k)
            expected << QString::number(k);
        EXPECT_EQ(ini.keyNames(ini.sectionNames()[s]), expected);
        total += counts[s];
    }
    EXPECT_EQ(total, 58);
    EXPECT_TRUE(readFile(path).startsWith(utf16(QStringLiteral("[Base]\r\n1=ISBN\r\n2=タイトル\r\n"))));

    ItemNames reread;
    reread.LoadItemNames(path);
    EXPECT_EQ(reread.ItemDisplayName(u"Other", 1), QStringLiteral("本棚"));
    // Item 42 follows Other key 1, so the changed name appears as its caption.
    EXPECT_EQ(reread.itemCaption(42), QStringLiteral("本棚"));
}
