/*
 * Declares TfrmEntrySet, whose widget pointers are public and carry the object names the page
 * builders give them. They are null only until the constructor has built the pages. show puts the
 * settings into the controls, chosenPage and chosenPrograms read them back, and accept writes the
 * two files. forced_ is filled once in the constructor and stays fixed while the dialog is open.
 */
#pragma once
// TfrmEntrySet ("登録画面設定"): the entry settings of the data folder, the
// carry-over list of a new volume and the three outside programs of the
// installation. Nothing is written until OK.

#include "app/user_messages.h"
#include "collection/item_names.h"
#include "collection/record.h"
#include "entry/entry_form.h"
#include "entry/entry_settings_page.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace quillery::gui {

class TfrmEntrySet : public QDialog {
    Q_OBJECT
public:
    // `table` offers the purchase and read values already in use.
    TfrmEntrySet(const EntryPaths& paths, const RecordTable& table, UserMessages& messages,
                 QWidget* parent = nullptr);

    // Writes both files; a failed save shows an error and leaves the dialog open.
    void accept() override;

    // Each member has the same name as the object name of its control.
    QCheckBox* ChkbTitleItemRevision = nullptr;
    QCheckBox* ChkbTitleIME = nullptr;
    QCheckBox* ChkbTitleKana = nullptr;
    QCheckBox* chkbTitleKind = nullptr;
    QCheckBox* ChkbTitleRef = nullptr;
    QRadioButton* RdobTitle01 = nullptr;
    QRadioButton* RdobTitle02 = nullptr;
    QCheckBox* chkbDetails01 = nullptr;
    QCheckBox* chkbDetails02 = nullptr;
    QCheckBox* chkbDetails03 = nullptr;
    QComboBox* cmbDetails01 = nullptr;
    QComboBox* cmbDetails02 = nullptr;
    QComboBox* cmbOther01 = nullptr;
    QCheckBox* chkOther01 = nullptr;
    QComboBox* cmbOther02 = nullptr;
    QCheckBox* chkOther02 = nullptr;
    QCheckBox* chkOther03 = nullptr;
    // Row i is entry item i, the same index as carry and forced_.
    QListWidget* ClbNewVolume = nullptr;
    QLineEdit* txtImageSoft = nullptr;
    QLineEdit* txtEditPash = nullptr;
    QLineEdit* txtOpenPash = nullptr;
    QPushButton* btnReference02 = nullptr;
    QPushButton* BtnReference01 = nullptr;
    QPushButton* BtnReference03 = nullptr;

private:
    QWidget* buildTitlePage();
    QWidget* buildDetailsPage();
    QWidget* buildOtherPage();
    QWidget* buildCarryOverPage();
    QWidget* buildProgramsPage();
    void fillPickLists(const RecordTable& table);
    // As a member name, this private overload hides QWidget::show() when called through a
    // TfrmEntrySet; exec() and open() are unaffected.
    void show(const EntrySettingsPage& page, const ExternalPrograms& programs);
    EntrySettingsPage chosenPage() const;
    ExternalPrograms chosenPrograms() const;
    void keepForcedTicks(QListWidgetItem* item);
    void chooseProgram(QLineEdit* field);

    // Held by value; the constructor and accept read its paths.
    EntryPaths paths_;
    UserMessages& messages_;
    ItemNames names_;
    // Value-initialized to all false until the constructor fills it; it is indexed like
    // ClbNewVolume's rows.
    CarryOver forced_{};
};

}  // namespace quillery::gui
