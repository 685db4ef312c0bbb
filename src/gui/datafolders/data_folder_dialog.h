#pragma once
// TfrmDataDir: registers a data folder under a name of the user's choice.

#include "app/user_messages.h"
#include "settings/program_paths.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quillery::gui {

// The folder chooser: file-system folders only; empty when cancelled.
QString ChooseFolder(QWidget* owner);

class DataFolderDialog : public QDialog {
    Q_OBJECT
public:
    DataFolderDialog(const ProgramPaths& paths, UserMessages& messages, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return txtDataName; }
    QLineEdit* pathField() const { return txtDataSavePash; }
    QPushButton* addButton() const { return btnAdd; }
    // Whether the last "追加(&S)" added an entry.
    bool added() const { return added_; }

private:
    void addPressed();
    void browsePressed();

    const ProgramPaths& paths_;
    UserMessages& messages_;
    QLineEdit* txtDataName;
    QLineEdit* txtDataSavePash;
    QPushButton* btnAdd;
    bool added_ = false;
};

}  // namespace quillery::gui
