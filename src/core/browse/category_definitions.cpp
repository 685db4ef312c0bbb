/*
 * Reads and writes category definitions and the settings around the category chooser. Each line of
 * Kategorie.dat becomes a TKategorie whose KRNO is its line index, so a definition's chooser code
 * is its table position; categoryLine forms the text that the editor appends or replaces. The
 * chooser list is built from the table, and levelItemsForCode turns a chosen code back into the
 * five level items the tree groups by. TreeCaption lives in the folder's Setting.ini, the icon
 * colours under Main Setting in the program's Setting.ini.
 */
#include "browse/category_definitions.h"

#include "collection/comma_text.h"
#include "collection/item_numbers.h"
#include "settings/line_file.h"

namespace quillery {
namespace {

const QString kMainSetting = QStringLiteral("Main Setting");

// A level field as the file holds it: a decimal item number, else no level.
int levelFromField(QStringView field)
{
    // Only plain ASCII digits count: a sign, a blank or a full-width digit makes no level, and a
    // digit run too long for int fails toInt and is no level too.
    if (field.isEmpty())
        return kNoLevel;
    for (QChar c : field)
        if (c < u'0' || c > u'9')
            return kNoLevel;
    bool ok = false;
    const int item = field.toInt(&ok);
    return ok ? item : kNoLevel;
}

QString levelColorKey(int level)
{
    // Level 0 uses the bare key, the others a two-digit suffix of level+1: level 1 gives
    // TreeViewIcon02, level 4 gives TreeViewIcon05.
    return level == 0 ? QStringLiteral("TreeViewIcon") : QStringLiteral("TreeViewIcon%1").arg(level + 1, 2, 10, QLatin1Char('0'));
}

// The comma-text writer quotes only blanks and control characters; a comma
// or a quote in a name would otherwise split the line or lose the quote.
void appendNameField(QString& out, const QString& name)
{
    if (!name.contains(u',') && !name.contains(u'"')) {
        appendCommaTextField(out, name);
        return;
    }
    // Doubling each quote keeps it inside the field: a name a"b is written "a""b".
    out += u'"';
    for (QChar c : name) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

}  // namespace

void TKategorie::setLevels(const LevelItems& items)
{
    Select1 = items[0];
    Select2 = items[1];
    Select3 = items[2];
    Select4 = items[3];
    Select5 = items[4];
}

TKategorie parseCategoryLine(QStringView line, int position)
{
    TKategorie k;
    k.KRNO = QString::number(position);
    LevelItems levels{kNoLevel, kNoLevel, kNoLevel, kNoLevel, kNoLevel};
    forEachCommaTextField(line, [&](qsizetype index, QStringView field) {
        if (index == 0)
            k.Name = field.toString();
        else if (index <= kCategoryLevels)
            levels[size_t(index - 1)] = levelFromField(field);
        // Field 0 is the name and fields 1..5 the levels; the callback returns false from index 5,
        // the last level field, so later fields are ignored. "作者別,6,12,,," gives levels {6, 12,
        // none, none, none}.
        return index < kCategoryLevels;
    });
    k.setLevels(levels);
    return k;
}

QString categoryLine(const QString& name, const LevelItems& levels)
{
    QString line;
    appendNameField(line, name);
    for (int item : levels) {
        line += u',';
        // An unused level leaves its field empty, so the line always holds five commas after the
        // name.
        if (item != kNoLevel)
            line += QString::number(item);
    }
    return line;
}

CategoryTable readCategoryDefinitions(const QString& kategoriePath, QString* error)
{
    const QStringList lines = readLineFile(kategoriePath, error);
    CategoryTable table;
    table.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        table.push_back(parseCategoryLine(lines[i], int(i)));
    return table;
}

QList<ChooserEntry> chooserEntries(const CategoryTable& table, const ItemNames& names)
{
    QList<ChooserEntry> entries;
    for (size_t i = 0; i < table.size(); ++i)
        entries.append({table[i].Name, int(i)});
    if (table.empty())
        entries.append({names.itemCaption(Item::Kind) + QStringLiteral("(初期値)"), kDefaultCategoryCode});
    entries.append({userCategoryEntryText(), kUserCategoryCode});
    return entries;
}

int chooserPositionOfDefinition(const QList<ChooserEntry>& entries, const QString& text)
{
    // Codes 0..99 are definitions; the range test skips the default and user entries even when
    // their text matches.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].code >= 0 && entries[i].code < kDefaultCategoryCode && entries[i].text == text)
            return int(i);
    return -1;
}

int chooserCode(const QList<ChooserEntry>& entries, int position)
{
    return position >= 0 && position < entries.size() ? entries[position].code : kNoCategoryCode;
}

LevelItems levelItemsForCode(const CategoryTable& table, int code)
{
    if (code == kDefaultCategoryCode)
        return {Item::Kind, kNoLevel, kNoLevel, kNoLevel, kNoLevel};
    if (code >= 0 && size_t(code) < table.size())
        return table[size_t(code)].levels();
    return {kNoLevel, kNoLevel, kNoLevel, kNoLevel, kNoLevel};
}

int readTreeCaption(const IniFile& folderSettings)
{
    return folderSettings.readInteger(kMainSetting, u"TreeCaption", 0);
}

void writeTreeCaption(IniFile& folderSettings, int position)
{
    folderSettings.writeInteger(kMainSetting, u"TreeCaption", position);
}

QStringList levelIconColorNames()
{
    return {QStringLiteral("緑"), QStringLiteral("青"), QStringLiteral("ピンク"), QStringLiteral("黒")};
}

LevelColors readLevelColors(const IniFile& programSettings)
{
    LevelColors colors{};
    for (int level = 0; level < kCategoryLevels; ++level) {
        const int v = programSettings.readInteger(kMainSetting, levelColorKey(level), IconGreen);
        // A stored value outside 0..3, say 7, reads as green (0).
        colors[size_t(level)] = v >= IconGreen && v <= IconBlack ? v : IconGreen;
    }
    return colors;
}

void writeLevelColors(IniFile& programSettings, const LevelColors& colors)
{
    for (int level = 0; level < kCategoryLevels; ++level) {
        const int v = colors[size_t(level)];
        programSettings.writeInteger(kMainSetting, levelColorKey(level), v >= IconGreen && v <= IconBlack ? v : IconGreen);
    }
}

}  // namespace quillery
