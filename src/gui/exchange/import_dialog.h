#pragma once
// TfrmAllInport ("バックアップをインポート"): the import settings and the
// import itself. A chosen file whose name says it is an LZH archive is
// restored over the data folder instead of imported.

#include "app/app_host.h"
#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "exchange/import_settings.h"
#include "settings/program_paths.h"

#include <QDialog>
#include <QUrl>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quillery::gui {

struct ImportDialogContext {
    const DataFolderPaths& folder;
    const ItemNames& itemNames;
    CollectionStore& store;
    UserMessages& messages;
    AppHost& host;  // runs the main load sequence after a restore
    QUrl sampleFileAddress;  // the page with a sample import file
};

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Nothing, Imported, Restored };

    explicit ImportDialog(const ImportDialogContext& context, QWidget* parent = nullptr);

    // What the last "インポート(&S)" did.
    Outcome outcome() const { return outcome_; }

    ImportSettings shownSettings() const;
    void showSettings(const ImportSettings& settings);

public Q_SLOTS:
    void reject() override;

private:
    void buildControls();
    QWidget* buildDuplicateGroup();
    QWidget* buildNotes();
    void importPressed();
    void importOrRestore(const QString& path);

    ImportDialogContext context_;
    Outcome outcome_ = Outcome::Nothing;
    bool running_ = false;

    QCheckBox* ChkOld;
    QCheckBox* chkCheck;
    QListWidget* ClbCheck;
    QRadioButton* rdoNotOverWrite;
    QRadioButton* rdoOverWrite;
    QPushButton* btnImport;
    QPushButton* btnCancel;
};

// The open dialog's file types, in their order, as name filters.
QStringList importFileTypes();
// Asks for the file to import; empty when cancelled.
QString chooseImportFile(QWidget* parent);

}  // namespace quillery::gui
