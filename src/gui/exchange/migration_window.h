#pragma once
// "他のソフトから取り込み": a delimited file of another program (CSV or TSV
// with a header row) imported with its columns mapped to items. The user
// chooses the file, sees the encoding found (and may choose another), the
// mapping with the first rows as they would be stored, changes or skips any
// column, and checks the whole import before anything is written. Only
// "取り込む(&S)", after a question, writes: one undo snapshot first. The
// imported volumes with an ISBN may then be completed by lookup, on a
// thread of its own, filling only empty fields.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "collection/undo_snapshot.h"
#include "migration/delimited_file.h"
#include "migration/lookup_completion.h"
#include "migration/migration_import.h"
#include "plugins/code_lookup.h"
#include "settings/program_paths.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QThread;

namespace quillery::gui {

struct MigrationWindowContext {
    DataFolderPaths folder;
    const ItemNames& itemNames;
    CollectionStore& store;
    UserMessages& messages;
    UndoState& undo;
    QList<LookupPlugin> lookupPlugins;
    PluginCallContext lookupContext;
};

class MigrationWindow : public QDialog {
    Q_OBJECT
public:
    explicit MigrationWindow(const MigrationWindowContext& context, QWidget* parent = nullptr);
    ~MigrationWindow() override;

    // True once volumes were written (the caller reloads its views).
    bool imported() const { return imported_; }

    // Reads a file as the "参照" button does after its dialog.
    void openFile(const QString& path);

public Q_SLOTS:
    void reject() override;

protected:
    // Enter in the file field reads the path typed there; it is not the
    // dialog's default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildFileRow();
    QWidget* buildMappingArea();
    QWidget* buildButtons();

    void chooseFile();
    void openTypedFile();
    void reload();
    void chooseMappingSource();
    void showColumns();
    void showCurrentColumnTarget();
    void changeCurrentColumnTarget();
    void showPreview();
    void saveMapping();
    void fillMappingSources();
    void forgetPlan();

    void checkImport();
    void runImport();
    void startCompletion(const QList<int>& records);
    void completionEnded();
    void setBusy(bool busy);

    MigrationWindowContext context_;
    QString path_;
    std::optional<DelimitedFile> file_;
    ColumnMapping mapping_;
    std::optional<MigrationPlan> plan_;
    bool imported_ = false;
    bool busy_ = false;
    QPointer<QThread> completion_;
    CompletionResults completionResults_;

    QLineEdit* txtFile;
    QPushButton* btnBrowse;
    QComboBox* cmbEncoding;
    QLabel* lblDetected;
    QComboBox* cmbMapping;
    QPushButton* btnSaveMapping;
    QListWidget* lstColumns;
    QComboBox* cmbTarget;
    QTableWidget* tblPreview;
    QPlainTextEdit* txtSummary;
    QCheckBox* chkLookup;
    QPushButton* btnCheck;
    QPushButton* btnImport;
    QPushButton* btnClose;
};

}  // namespace quillery::gui
