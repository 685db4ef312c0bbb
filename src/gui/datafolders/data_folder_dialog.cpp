/*
 * A dialog that takes a name and a folder path and registers them as a data folder through
 * AddDataFolder, which reports to the user through the given messages. The browse button fills the
 * path from a folder chooser. The add button registers, records the result for added() and closes
 * the dialog, and cancel rejects. The paths and messages are held by reference, so they must
 * outlive the dialog.
 */
#include "datafolders/data_folder_dialog.h"

#include "settings/data_folder_registration.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillery::gui {

QString ChooseFolder(QWidget* owner)
{
    // An empty start directory leaves the chooser's starting folder to Qt.
    return QFileDialog::getExistingDirectory(owner, QStringLiteral("データを保存するフォルダを指定"), QString(),
                                             QFileDialog::ShowDirsOnly);
}

DataFolderDialog::DataFolderDialog(const ProgramPaths& paths, UserMessages& messages, QWidget* parent)
    : QDialog(parent), paths_(paths), messages_(messages)
{
    // The object names keep each widget findable by name.
    setObjectName(QStringLiteral("frmDataDir"));
    setWindowTitle(QStringLiteral("データフォルダ追加"));
    txtDataName = new QLineEdit(this);
    txtDataName->setObjectName(QStringLiteral("txtDataName"));
    txtDataSavePash = new QLineEdit(this);
    txtDataSavePash->setObjectName(QStringLiteral("txtDataSavePash"));
    txtDataSavePash->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("参照"), this);
    browse->setObjectName(QStringLiteral("btnDataSavePash"));
    btnAdd = new QPushButton(QStringLiteral("追加(&S)"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    // As the default button, Add is pressed by Enter in either field.
    btnAdd->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&X)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(txtDataSavePash, 1);
    pathRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("データ名"), txtDataName);
    form->addRow(QStringLiteral("保存場所"), pathRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAdd);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, &DataFolderDialog::addPressed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &DataFolderDialog::browsePressed);
}

void DataFolderDialog::browsePressed()
{
    const QString chosen = ChooseFolder(this);
    // A cancelled chooser returns empty and leaves the typed path as it was.
    if (!chosen.isEmpty())
        txtDataSavePash->setText(chosen);
}

void DataFolderDialog::addPressed()
{
    // The fields are passed as typed; an empty name or path is left to AddDataFolder.
    added_ = AddDataFolder(paths_, txtDataName->text(), txtDataSavePash->text(), messages_);
    // The dialog closes after "追加(&S)" whether or not an entry was added.
    accept();
}

}  // namespace quillery::gui
