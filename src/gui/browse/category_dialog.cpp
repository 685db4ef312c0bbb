/*
 * Builds a dialog with the category definitions listed on the left and, on the right, a name
 * field, one item chooser and one icon-colour chooser per tree level, and New, Save, Delete and
 * Close buttons. All state lives in the CategoryEditor member. showEditor copies the editor's
 * fields into the widgets, and takeInput copies the widgets back before each editor call, so the
 * editor acts on what is on screen. The showing_ flag is set while the dialog fills widgets
 * itself, so the selection signals this causes are not taken as user choices. The editor is opened
 * in the constructor and closed in done.
 */
#include "browse/category_dialog.h"

#include "browse/category_tree_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillery::gui {

CategoryDialog::CategoryDialog(const QString& kategoriePath, const QString& programSettingsPath,
                               const ItemNames& names, UserMessages& messages, QWidget* parent)
    : QDialog(parent), editor_(kategoriePath, programSettingsPath, names, messages)
{
    setObjectName(QStringLiteral("frmKategorieSave"));
    setWindowTitle(QStringLiteral("カテゴリー登録"));
    ListViewKategorie = new QTreeWidget(this);
    ListViewKategorie->setObjectName(QStringLiteral("ListViewKategorie"));
    // Column 0 holds the KRNO but is hidden. Rows are matched to definitions by their position,
    // not by this key.
    ListViewKategorie->setColumnCount(2);
    ListViewKategorie->setHeaderLabels({QStringLiteral("KRNO"), QStringLiteral("カテゴリー名")});
    ListViewKategorie->setColumnHidden(0, true);
    ListViewKategorie->setRootIsDecorated(false);
    ListViewKategorie->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Names are changed only through txtName, never in the list itself.
    ListViewKategorie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewKategorie->setMinimumWidth(180);

    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    auto* levels = new QGroupBox(QStringLiteral("表示項目"), this);
    auto* icons = new QGroupBox(QStringLiteral("表示アイコン"), this);
    auto* levelGrid = new QGridLayout(levels);
    auto* iconGrid = new QVBoxLayout(icons);
    const QStringList colorNames = levelIconColorNames();
    // Every level's item chooser is filled from levelChoices in the same order, so a combo index
    // equals a position in levelChoices. That position is what editor_.levelPositions stores.
    for (int level = 0; level < kCategoryLevels; ++level) {
        levelLists[level] = new QComboBox(levels);
        levelLists[level]->setObjectName(QStringLiteral("ComboBox%1").arg(level + 1));
        levelLists[level]->setMinimumWidth(170);
        for (const LevelChoice& choice : editor_.levelChoices())
            levelLists[level]->addItem(choice.caption, choice.item);
        levelGrid->addWidget(new QLabel(QString::number(level + 1), levels), level, 0);
        levelGrid->addWidget(levelLists[level], level, 1);
        iconLists[level] = new QComboBox(icons);
        iconLists[level]->setObjectName(QStringLiteral("ComboBoxEx%1").arg(level + 1));
        // The combo index is the colour number passed to levelColorIcon, so iconColors stores
        // colour numbers starting at 0.
        for (int color = 0; color < colorNames.size(); ++color)
            iconLists[level]->addItem(levelColorIcon(color), colorNames[color]);
        iconGrid->addWidget(iconLists[level]);
    }
    auto* note = new QLabel(QStringLiteral("アイコン変更\nは保存ボタン\n押す必要なし"), this);
    // The label is disabled so that it shows greyed out, as a hint rather than a control.
    note->setEnabled(false);

    btnNew = new QPushButton(QStringLiteral("新規(&N)"), this);
    btnSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    btnDelete = new QPushButton(QStringLiteral("削除(&D)"), this);
    auto* btnClose = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("カテゴリー名"), this));
    nameRow->addWidget(txtName, 1);
    auto* sets = new QHBoxLayout;
    sets->addWidget(levels, 1);
    auto* iconColumn = new QVBoxLayout;
    iconColumn->addWidget(icons);
    iconColumn->addWidget(note);
    iconColumn->addStretch(1);
    sets->addLayout(iconColumn);
    auto* right = new QVBoxLayout;
    right->addLayout(nameRow);
    right->addLayout(sets);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnNew, btnSave, btnDelete, btnClose})
        buttons->addWidget(b);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ListViewKategorie);
    layout->addLayout(right, 1);

    connect(ListViewKategorie, &QTreeWidget::itemSelectionChanged, this, &CategoryDialog::rowChosen);
    connect(btnNew, &QPushButton::clicked, this, &CategoryDialog::newPressed);
    connect(btnSave, &QPushButton::clicked, this, &CategoryDialog::savePressed);
    connect(btnDelete, &QPushButton::clicked, this, &CategoryDialog::deletePressed);
    // Close goes through accept and therefore through the overridden done, which hands the last
    // input to the editor and closes it.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // The editor must be opened before fillDefinitions and showEditor, because both read its
    // definitions and fields.
    editor_.open();
    fillDefinitions();
    showEditor();
}

void CategoryDialog::fillDefinitions()
{
    // clear() and adding rows can emit itemSelectionChanged. The flag makes rowChosen ignore those
    // signals.
    showing_ = true;
    ListViewKategorie->clear();
    for (const TKategorie& definition : editor_.definitions())
        new QTreeWidgetItem(ListViewKategorie, {definition.KRNO, definition.Name});
    showing_ = false;
}

void CategoryDialog::showEditor()
{
    showing_ = true;
    txtName->setText(editor_.name);
    for (int level = 0; level < kCategoryLevels; ++level) {
        levelLists[level]->setCurrentIndex(editor_.levelPositions[size_t(level)]);
        iconLists[level]->setCurrentIndex(editor_.iconColors[size_t(level)]);
    }
    // Delete is enabled only when the editor allows it, for example not for a definition that has
    // not been saved yet.
    btnDelete->setEnabled(editor_.canDelete());
    const int current = editor_.currentPosition();
    // A position outside the rows, such as -1 for a new definition, leaves no row selected.
    if (current >= 0 && current < ListViewKategorie->topLevelItemCount())
        ListViewKategorie->setCurrentItem(ListViewKategorie->topLevelItem(current));
    else
        ListViewKategorie->clearSelection();
    showing_ = false;
}

void CategoryDialog::takeInput()
{
    editor_.name = txtName->text();
    for (int level = 0; level < kCategoryLevels; ++level) {
        editor_.levelPositions[size_t(level)] = levelLists[level]->currentIndex();
        // currentIndex is -1 when nothing is chosen, so colour 0 is stored instead. Level
        // positions are passed through as they are, -1 included.
        editor_.iconColors[size_t(level)] = qMax(0, iconLists[level]->currentIndex());
    }
}

void CategoryDialog::rowChosen()
{
    // Selection changes caused by fillDefinitions or showEditor are not user choices.
    if (showing_)
        return;
    QTreeWidgetItem* item = ListViewKategorie->currentItem();
    // After clearSelection a current item can remain without being selected, so only a selected
    // row counts.
    if (!item || !item->isSelected())
        return;
    takeInput();  // keeps the icon choices
    // Rows were added in the order of editor_.definitions(), so the top-level index is the
    // definition's position.
    editor_.selectDefinition(ListViewKategorie->indexOfTopLevelItem(item));
    showEditor();
}

void CategoryDialog::newPressed()
{
    // The editor receives the current widget values before it starts the new definition.
    takeInput();
    editor_.startNew();
    txtName->setEnabled(true);
    showEditor();
    txtName->setFocus();
}

void CategoryDialog::savePressed()
{
    takeInput();
    // On failure the list and the fields are left as they are, so the user can correct the input
    // and save again.
    if (!editor_.save())
        return;
    // The list is rebuilt because saving can add or rename a definition. showEditor then selects
    // the current row again.
    fillDefinitions();
    showEditor();
    Q_EMIT definitionsChanged();
}

void CategoryDialog::deletePressed()
{
    takeInput();
    // The list is rebuilt without the removed definition, and showEditor shows whatever the editor
    // now holds as current.
    if (!editor_.deleteCurrent())
        return;
    fillDefinitions();
    showEditor();
    Q_EMIT definitionsChanged();
}

void CategoryDialog::done(int result)
{
    // The input is taken for every way of closing, Escape included, so icon colour changes reach
    // the editor without pressing Save.
    takeInput();
    editor_.close();
    QDialog::done(result);
}

}  // namespace quillery::gui
