/*
 * Unit tests for category definitions. They read and write the comma lines of Kategorie.dat and
 * check the entries of the category chooser with their codes. They also cover the tree caption and
 * the level icon colours kept in Setting.ini. Finally they drive CategoryEditor through saving,
 * editing and deleting definitions. The editor tests run in a temporary folder and record messages
 * instead of showing them.
 */
#include "browse/category_definitions.h"
#include "browse/category_editor.h"

#include "collection/item_numbers.h"
#include "settings/line_file.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

TEST(CategoryDefinitions, LinesReadAndWritten)
{
    // The second argument becomes KRNO, stored as text.
    const TKategorie k = parseCategoryLine(u"作者別,6,12,,,", 3);
    EXPECT_EQ(k.KRNO, "3");
    EXPECT_EQ(k.Name, "作者別");
    EXPECT_EQ(k.levels(), (LevelItems{6, 12, -1, -1, -1}));
    // Four fields, malformed and missing levels are no levels.
    EXPECT_EQ(parseCategoryLine(u"x,12,13,", 0).levels(), (LevelItems{12, 13, -1, -1, -1}));
    // Fields that do not read as an item become -1 but keep their place, so 7 stays the third
    // level.
    EXPECT_EQ(parseCategoryLine(u"x,abc,-3,7", 0).levels(), (LevelItems{-1, -1, 7, -1, -1}));
    EXPECT_EQ(parseCategoryLine(u"", 0).Name, "");
    // Unused levels are written as empty fields, always five of them.
    EXPECT_EQ(categoryLine("作者別", {6, 12, -1, -1, -1}), "作者別,6,12,,,");
    // A name with a comma, quote or blank reads back whole.
    for (const QString name : {"a,b", "say \"hi\"", "two words"})
        EXPECT_EQ(parseCategoryLine(categoryLine(name, {2, -1, -1, -1, -1}), 0).Name, name);
}

TEST(CategoryDefinitions, ChooserEntriesAndCodes)
{
    ItemNames names;
    // With no definitions the chooser offers the default entry and the user categories entry.
    QList<ChooserEntry> entries = chooserEntries({}, names);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].text, "分類(初期値)");
    EXPECT_EQ(entries[0].code, kDefaultCategoryCode);
    EXPECT_EQ(entries[1].text, "ユーザーカテゴリー");
    EXPECT_EQ(entries[1].code, kUserCategoryCode);
    // The default entry's text follows the display name set for item 12.
    names.setItemDisplayName(u"Base", 12, "ジャンル");
    EXPECT_EQ(chooserEntries({}, names)[0].text, "ジャンル(初期値)");

    const CategoryTable table{parseCategoryLine(u"A,6,,,,", 0), parseCategoryLine(u"B,12,13,,,", 1)};
    entries = chooserEntries(table, names);
    // Two definitions plus the user entry; chooserCode maps position 2 to the user code and a
    // position past the end to kNoCategoryCode.
    ASSERT_EQ(entries.size(), 3);  // no default entry once there is a definition
    EXPECT_EQ(chooserCode(entries, 1), 1);
    EXPECT_EQ(chooserCode(entries, 2), kUserCategoryCode);
    EXPECT_EQ(chooserCode(entries, 3), kNoCategoryCode);
    EXPECT_EQ(chooserPositionOfDefinition(entries, "B"), 1);
    // The user entry is not a definition, so it has no position as one.
    EXPECT_EQ(chooserPositionOfDefinition(entries, "ユーザーカテゴリー"), -1);
    EXPECT_EQ(levelItemsForCode(table, 1), (LevelItems{12, 13, -1, -1, -1}));
    // The default code groups by item 12 alone; the user code has no level items.
    EXPECT_EQ(levelItemsForCode(table, kDefaultCategoryCode), (LevelItems{12, -1, -1, -1, -1}));
    EXPECT_EQ(levelItemsForCode(table, kUserCategoryCode), (LevelItems{-1, -1, -1, -1, -1}));
}

TEST(CategoryDefinitions, TreeCaptionAndIconColoursRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Setting.ini");
    {
        IniFile ini(path);
        // A settings file that does not exist yet reads as caption 0 and all colours 0.
        EXPECT_EQ(readTreeCaption(ini), 0);
        EXPECT_EQ(readLevelColors(ini), (LevelColors{0, 0, 0, 0, 0}));
        writeTreeCaption(ini, 2);
        writeLevelColors(ini, {1, 2, 3, 0, 1});
        ASSERT_TRUE(ini.save().ok);
    }
    const IniFile ini(path);
    EXPECT_EQ(readTreeCaption(ini), 2);
    EXPECT_EQ(readLevelColors(ini), (LevelColors{1, 2, 3, 0, 1}));
    // The second level's colour, 2, is kept under the key TreeViewIcon02.
    EXPECT_EQ(ini.readString(u"Main Setting", u"TreeViewIcon02"), "2");
}

TEST(CategoryEditor, LevelChoicesFollowTheItemNames)
{
    const QList<LevelChoice> choices = categoryLevelChoices(ItemNames());
    // 39 choices, with "no level" in front; captions follow the default item names.
    ASSERT_EQ(choices.size(), 39);
    EXPECT_EQ(choices[0].item, kNoLevel);
    EXPECT_EQ(choices[16].caption, "初版発行日－年");
    EXPECT_EQ(choices[17].caption, "初版発行日－月");
    EXPECT_EQ(choices[23].caption, "備考1");
    EXPECT_EQ(choices[38].caption, "備考4－月");
    EXPECT_EQ(levelChoicePosition(Item::Date4M), 38);
    EXPECT_EQ(levelChoicePosition(Item::SubTitle), -1);  // not offered
}

TEST(CategoryEditor, SaveWarnsReplacesAndDeletes)
{
    QTemporaryDir dir;
    const QString kategorie = dir.filePath("Kategorie.dat");
    const QString settings = dir.filePath("Setting.ini");
    RecordingMessages messages;
    CategoryEditor editor(kategorie, settings, ItemNames(), messages);
    editor.open();
    EXPECT_FALSE(editor.canDelete());

    editor.name = "作者別";
    // Saving without a level 1 is refused with this message, and nothing is written.
    EXPECT_FALSE(editor.save());  // no level 1
    EXPECT_EQ(messages.texts(), QStringList({"「カテゴリー名」,「１」は必ず設定して下さい"}));
    EXPECT_FALSE(QFile::exists(kategorie));

    for (const QString name : {"一", "二", "三"}) {
        editor.startNew();
        editor.name = name;
        editor.levelPositions = {levelChoicePosition(Item::Author1), levelChoicePosition(Item::Kind), -1, -1, -1};
        // Each new definition is saved as Author1 then Kind, which are items 6 and 12 in the file.
        ASSERT_TRUE(editor.save());
    }
    // The definition saved last stays selected.
    EXPECT_EQ(editor.currentPosition(), 2);
    EXPECT_TRUE(editor.canDelete());

    // Editing the second twice changes only the second.
    editor.selectDefinition(1);
    EXPECT_EQ(editor.levelPositions[1], levelChoicePosition(Item::Kind));
    editor.name = "二改";
    ASSERT_TRUE(editor.save());
    // Saving the same definition again rewrites its line instead of adding one.
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(readLineFile(kategorie), QStringList({"一,6,12,,,", "二改,6,12,,,", "三,6,12,,,"}));

    // Deleting the first renumbers the others.
    editor.selectDefinition(0);
    // Deleting leaves nothing selected and renumbers KRNO from 0.
    ASSERT_TRUE(editor.deleteCurrent());
    EXPECT_EQ(editor.currentPosition(), -1);
    ASSERT_EQ(editor.definitions().size(), 2u);
    EXPECT_EQ(editor.definitions()[0].KRNO, "0");
    EXPECT_EQ(editor.definitions()[0].Name, "二改");

    editor.iconColors = {3, 2, 1, 0, 3};
    // close writes the icon colours into Setting.ini.
    ASSERT_TRUE(editor.close());
    EXPECT_EQ(readLevelColors(IniFile(settings)), (LevelColors{3, 2, 1, 0, 3}));
}
