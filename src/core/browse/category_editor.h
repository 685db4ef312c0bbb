#pragma once
// The logic of the category definitions dialog TfrmKategorieSave
// ("カテゴリー登録"), without any widget: the definitions list, the current
// definition (or a new one), the name and the five level choices, the five
// icon colours, save with its warning, delete. The dialog is a view over
// this class: it shows its state and forwards the user's actions.
//
// Gaps between levels (level 2 empty, level 3 set) are accepted: the tree
// builder hangs each used level under the used level above it.

#include "app/user_messages.h"
#include "browse/category_definitions.h"

#include <QList>
#include <QString>

namespace quillery {

// One entry of the five level lists. Position 0 is the empty entry (item
// kNoLevel); a date is offered twice, as its year ("－年") and its month
// ("－月").
struct LevelChoice {
    int item = kNoLevel;
    QString caption;
};

// The 39 entries, captioned with the current item names.
QList<LevelChoice> categoryLevelChoices(const ItemNames& names);
// The position of an item among the choices; -1 (no selection) when the item
// is not offered or is kNoLevel.
int levelChoicePosition(int item);

class CategoryEditor {
public:
    // `kategoriePath`: the data folder's Kategorie.dat; `programSettingsPath`:
    // the program-wide Setting.ini holding the icon colours.
    CategoryEditor(QString kategoriePath, QString programSettingsPath, const ItemNames& names,
                   UserMessages& messages);

    // Opening: reads the definitions and the icon colours; a new definition.
    void open();

    const CategoryTable& definitions() const { return table_; }
    const QList<LevelChoice>& levelChoices() const { return choices_; }

    // -1 while a new definition is edited, else the definition's position.
    int currentPosition() const { return current_; }
    bool canDelete() const { return current_ >= 0; }

    // The edited state the view shows and changes. Level positions index
    // levelChoices(); -1 means no selection.
    QString name;
    std::array<int, kCategoryLevels> levelPositions{-1, -1, -1, -1, -1};
    LevelColors iconColors{};

    // A row of the definitions list was chosen.
    void selectDefinition(int position);
    // "新規(&N)".
    void startNew();
    // "保存(&S)": warns "「カテゴリー名」,「１」は必ず設定して下さい" when the name or
    // level 1 is missing; otherwise appends or replaces the line, re-reads the
    // definitions and keeps the saved one current. False when nothing was
    // written (the warning or a write error was shown).
    bool save();
    // "削除(&D)": deletes the current definition without asking, re-reads,
    // then acts as startNew(). False when nothing was deleted.
    bool deleteCurrent();
    // Closing, however it happens: writes the five icon colours.
    bool close();

private:
    void reload();
    LevelItems chosenItems() const;

    QString kategoriePath_;
    QString programSettingsPath_;
    UserMessages& messages_;
    QList<LevelChoice> choices_;
    CategoryTable table_;
    int current_ = -1;
};

}  // namespace quillery
