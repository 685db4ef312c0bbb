#pragma once
// Category definitions: how the category tree groups the collection. Each
// definition has a name and up to five level items; a data folder keeps them
// in Kategorie.dat, one comma-text line each ("作者別,6,12,,,").
//
// Offers: the record TKategorie and the category table; reading the file and
// forming its lines; the entries of the category chooser (the definitions,
// or the default entry while there are none, then "ユーザーカテゴリー") with
// their category codes; the level items of a code; the chooser's stored
// position (TreeCaption, per-folder Setting.ini) and the level icon colours
// (TreeViewIcon .. TreeViewIcon05, program-wide Setting.ini).

#include "collection/item_names.h"
#include "io/atomic_file.h"
#include "settings/ini_file.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace quillery {

constexpr int kCategoryLevels = 5;
constexpr int kNoLevel = -1;
using LevelItems = std::array<int, kCategoryLevels>;  // item per level, kNoLevel when unused

// Category codes: a definition's code is its position in the table.
constexpr int kNoCategoryCode = -1;        // nothing chosen
constexpr int kDefaultCategoryCode = 100;  // the default entry (level 1 = item 12)
constexpr int kUserCategoryCode = 101;     // the user categories

inline QString userCategoryEntryText() { return QStringLiteral("ユーザーカテゴリー"); }

struct TKategorie {
    QString KRNO;  // position in the file, decimal
    QString Name;
    int Select1 = kNoLevel;
    int Select2 = kNoLevel;
    int Select3 = kNoLevel;
    int Select4 = kNoLevel;
    int Select5 = kNoLevel;

    LevelItems levels() const { return {Select1, Select2, Select3, Select4, Select5}; }
    void setLevels(const LevelItems& items);
};

using CategoryTable = std::vector<TKategorie>;

// One definition from its line. A level field that is empty or not a
// decimal number is no level; missing fields (a line of four fields, or
// fewer) are no levels. An empty line is a definition without name and
// levels, so positions always equal line numbers.
TKategorie parseCategoryLine(QStringView line, int position);
// The line of a definition: the name, then each level in decimal or empty.
// A name holding a comma, a quote or a blank is quoted, so it reads back whole.
QString categoryLine(const QString& name, const LevelItems& levels);

// The category table of the file; empty when it is missing. When it exists
// but cannot be read, *error gets the reason.
CategoryTable readCategoryDefinitions(const QString& kategoriePath, QString* error = nullptr);

struct ChooserEntry {
    QString text;
    int code = kNoCategoryCode;
};

// The chooser's entries: every definition by name (code = position), or,
// when there is none, the default entry (the name of item 12 + "(初期値)",
// code 100); always last "ユーザーカテゴリー" (code 101).
QList<ChooserEntry> chooserEntries(const CategoryTable& table, const ItemNames& names);
// The position of the first definition entry whose text is `text`, for
// keeping the chooser on the same definition across a re-read; -1 when none.
int chooserPositionOfDefinition(const QList<ChooserEntry>& entries, const QString& text);
// The code of the entry at `position`; kNoCategoryCode when out of range.
int chooserCode(const QList<ChooserEntry>& entries, int position);

// The level items a code groups by: a definition's five levels, level 1 =
// item 12 for the default entry, no levels for the user categories and for
// codes that name nothing.
LevelItems levelItemsForCode(const CategoryTable& table, int code);

// TreeCaption: the chooser's stored position (default 0).
int readTreeCaption(const IniFile& folderSettings);
void writeTreeCaption(IniFile& folderSettings, int position);

// Level icon colours, each 0..3: green, blue, pink, black.
enum LevelIconColor : int { IconGreen = 0, IconBlue = 1, IconPink = 2, IconBlack = 3 };
using LevelColors = std::array<int, kCategoryLevels>;
// "緑", "青", "ピンク", "黒" in colour order.
QStringList levelIconColorNames();
// Out-of-range stored values read as green.
LevelColors readLevelColors(const IniFile& programSettings);
void writeLevelColors(IniFile& programSettings, const LevelColors& colors);
// The image of a node of a level with colour v: 2v, or 2v+1 when selected.
inline int levelIconImage(int color, bool selected) { return 2 * color + (selected ? 1 : 0); }

}  // namespace quillery
