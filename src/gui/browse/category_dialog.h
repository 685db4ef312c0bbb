#pragma once
// TfrmKategorieSave "カテゴリー登録": creates, changes and deletes category
// definitions and picks the icon colour of each tree level. A view over
// CategoryEditor, which holds the rules.

#include "browse/category_editor.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quillery::gui {

class CategoryDialog : public QDialog {
    Q_OBJECT
public:
    CategoryDialog(const QString& kategoriePath, const QString& programSettingsPath, const ItemNames& names,
                   UserMessages& messages, QWidget* parent = nullptr);

    CategoryEditor& editor() { return editor_; }
    QTreeWidget* ListViewKategorie;
    QLineEdit* txtName;
    QComboBox* levelLists[kCategoryLevels];
    QComboBox* iconLists[kCategoryLevels];
    QPushButton* btnNew;
    QPushButton* btnSave;
    QPushButton* btnDelete;

    void done(int result) override;

Q_SIGNALS:
    // The definitions file changed (the main window's chooser reads it again).
    void definitionsChanged();

private:
    void fillDefinitions();
    void showEditor();
    void takeInput();
    void rowChosen();
    void newPressed();
    void savePressed();
    void deletePressed();

    CategoryEditor editor_;
    bool showing_ = false;
};

}  // namespace quillery::gui
