/*
 * Holds the state of the category definitions dialog and carries its actions to Kategorie.dat and
 * Setting.ini. open() reads the table and colours and starts a new definition; selectDefinition
 * and startNew set current_, name and the level positions; save and deleteCurrent write one line
 * through the line-file calls and then re-read the table so positions match the file; close writes
 * the colours back. Level positions index choices_, whose entry 0 is empty, so position p stands
 * for kLevelChoiceItems[p-1].
 */
#include "browse/category_editor.h"

#include "collection/item_numbers.h"
#include "settings/line_file.h"

#include <utility>

namespace quillery {
namespace {

// The items of the level lists after the empty entry, in list order.
constexpr int kLevelChoiceItems[] = {
    Item::Title,     Item::TitleKana,   Item::Author1,     Item::Author1Kana, Item::Author2,   Item::Author2Kana,
    Item::OtherAuthor, Item::KindCD,    Item::Kind,        Item::Publication, Item::Labels,    Item::Series,
    Item::Size,      Item::BaseNote1,   Item::Purachase,   Item::FirstY,      Item::FirstM,    Item::EditionY,
    Item::EditionM,  Item::ScheduleY,   Item::ScheduleM,   Item::FrontCover,  Item::DetailsNote1, Item::Cavinet,
    Item::LendCavinet, Item::Read,      Item::ReadStartY,  Item::ReadStartM,  Item::ReadEndY,  Item::ReadEndM,
    Item::Date1Y,    Item::Date1M,      Item::Date2Y,      Item::Date2M,      Item::Date3Y,    Item::Date3M,
    Item::Date4Y,    Item::Date4M,
};

QString levelCaption(const ItemNames& names, int item)
{
    if (isDateYearItem(item))
        return names.itemCaption(item) + QStringLiteral("－年");
    // A month is captioned by the item numbered one below it plus "－月", alongside the year entry's
    // "－年" caption.
    if (isDateMonthItem(item))
        return names.itemCaption(item - 1) + QStringLiteral("－月");
    return names.itemCaption(item);
}

const QString kMissingNameOrLevel = QStringLiteral("「カテゴリー名」,「１」は必ず設定して下さい");

}  // namespace

QList<LevelChoice> categoryLevelChoices(const ItemNames& names)
{
    QList<LevelChoice> choices{{kNoLevel, QString()}};
    for (int item : kLevelChoiceItems)
        choices.append({item, levelCaption(names, item)});
    return choices;
}

int levelChoicePosition(int item)
{
    if (item == kNoLevel)
        return -1;
    // The result is one more than the index because position 0 is the empty entry: Item::Title,
    // the first listed item, is position 1.
    for (int i = 0; i < int(std::size(kLevelChoiceItems)); ++i)
        if (kLevelChoiceItems[i] == item)
            return i + 1;
    return -1;
}

CategoryEditor::CategoryEditor(QString kategoriePath, QString programSettingsPath, const ItemNames& names,
                               UserMessages& messages)
    : kategoriePath_(std::move(kategoriePath)),
      programSettingsPath_(std::move(programSettingsPath)),
      messages_(messages),
      choices_(categoryLevelChoices(names))
{
}

void CategoryEditor::open()
{
    reload();
    iconColors = readLevelColors(IniFile(programSettingsPath_));
    startNew();
}

void CategoryEditor::reload()
{
    QString error;
    table_ = readCategoryDefinitions(kategoriePath_, &error);
    // A read error is only reported; the table keeps whatever readCategoryDefinitions returned.
    if (!error.isEmpty())
        messages_.error(error);
}

void CategoryEditor::selectDefinition(int position)
{
    // An out-of-range row leaves the edited state unchanged.
    if (position < 0 || size_t(position) >= table_.size())
        return;
    current_ = position;
    const TKategorie& k = table_[size_t(position)];
    name = k.Name;
    const LevelItems items = k.levels();
    for (int level = 0; level < kCategoryLevels; ++level)
        levelPositions[size_t(level)] = levelChoicePosition(items[size_t(level)]);
}

void CategoryEditor::startNew()
{
    current_ = -1;
    name.clear();
    levelPositions.fill(-1);
}

LevelItems CategoryEditor::chosenItems() const
{
    LevelItems items{};
    for (int level = 0; level < kCategoryLevels; ++level) {
        const int pos = levelPositions[size_t(level)];
        // Position -1 (no selection) and 0 (the empty entry) both give kNoLevel, as does a
        // position past the list.
        items[size_t(level)] = pos > 0 && pos < choices_.size() ? choices_[pos].item : kNoLevel;
    }
    return items;
}

bool CategoryEditor::save()
{
    const LevelItems items = chosenItems();
    if (name.isEmpty() || items[0] == kNoLevel) {
        messages_.warning(kMissingNameOrLevel);
        return false;
    }
    const QString line = categoryLine(name, items);
    const WriteResult written = current_ < 0 ? AppendLine(kategoriePath_, line)
                                             : ReplaceLine(kategoriePath_, line, current_);
    if (!written.ok) {
        messages_.error(written.error);
        return false;
    }
    // Taken before reload, which leaves current_ alone: an appended line is the file's last, so
    // the new definition becomes current at size-1, while a replaced one keeps its position.
    const bool wasNew = current_ < 0;
    reload();
    if (wasNew)
        current_ = table_.empty() ? -1 : int(table_.size()) - 1;
    return true;
}

bool CategoryEditor::deleteCurrent()
{
    if (current_ < 0)
        return false;
    const WriteResult written = DeleteLine(kategoriePath_, current_);
    if (!written.ok) {
        messages_.error(written.error);
        return false;
    }
    reload();
    // Deleting moves every later line up one position, so the editor drops back to a new
    // definition.
    startNew();
    return true;
}

bool CategoryEditor::close()
{
    IniFile ini(programSettingsPath_);
    writeLevelColors(ini, iconColors);
    const WriteResult written = ini.save();
    if (!written.ok)
        messages_.error(written.error);
    return written.ok;
}

}  // namespace quillery
