/*
 * Imports a delimited file from another program: the file is read with a detected or chosen
 * encoding, its header columns are mapped to item numbers, and the first rows are previewed as
 * they would be stored. reload reads the file, chooseMappingSource fills mapping_ from the chosen
 * source, and showColumns and showPreview display the result; changing one column's target updates
 * mapping_ in place. checkImport builds plan_ from the current file and mapping, runImport commits
 * it after a question, and forgetPlan drops the plan on every change, so only a checked plan can
 * be written. An optional lookup then runs on a CompletionThread while busy_ holds the window's
 * controls and blocks closing.
 */
#include "exchange/migration_window.h"

#include "app/stop_flag.h"
#include "app/window_thread.h"
#include "exchange/wait_window_progress.h"
#include "migration/mapping_files.h"
#include "migration/row_conversion.h"
#include "plugins/lookup_state.h"
#include "usercat/user_category_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// How many rows the preview shows as they would be stored.
constexpr int kPreviewRows = 5;

// The mapping combo's item data is either kGuess for the header guess, or a prefix followed by a
// preset or saved name; chooseMappingSource strips the prefix to find the name again.
const QString kGuess = QStringLiteral("guess");
const QString kPresetPrefix = QStringLiteral("preset:");
const QString kSavedPrefix = QStringLiteral("saved:");

// The wait window's calls made on the window's thread, for a worker.
class WindowThreadProgress : public ImportProgress {
public:
    // Each call is passed to a WaitWindowProgress through onThreadOf, so a worker thread's
    // progress reaches the widgets on the window's own thread.
    WindowThreadProgress(QWidget* window) : window_(window), inner_(window) {}
    void show(const QString& caption) override { onThreadOf(window_, [&] { inner_.show(caption); }); }
    void progress(qint64 done, qint64 total) override
    {
        onThreadOf(window_, [&] { inner_.progress(done, total); });
    }
    // The stop request is read from the process-wide flag without touching the window; the
    // destructor sets that flag to end a running lookup.
    bool stopRequested() const override { return processStopFlag().isSet(); }
    void close() override { onThreadOf(window_, [&] { inner_.close(); }); }

private:
    QWidget* window_;
    WaitWindowProgress inner_;
};

// Runs lookUpCodes on its own thread with its own copies of the codes, plugins and call context;
// messages and progress are wrapped so they are shown on the window's thread.
class CompletionThread : public QThread {
public:
    CompletionThread(CompletionCodes codes, QList<LookupPlugin> plugins, PluginCallContext context,
                     UserMessages& messages, QWidget* window)
        : codes_(std::move(codes)), plugins_(std::move(plugins)), context_(std::move(context)),
          messages_(messages, window), progress_(window)
    {
    }
    CompletionResults results;  // read once the thread finished

protected:
    void run() override { results = lookUpCodes(codes_, plugins_, context_, messages_, progress_); }

private:
    CompletionCodes codes_;
    QList<LookupPlugin> plugins_;
    PluginCallContext context_;
    WindowThreadMessages messages_;
    WindowThreadProgress progress_;
};

// The label's & mnemonic moves focus to buddy, which is how each field here gets its access key.
QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// buildControls must come first: fillMappingSources fills cmbMapping and forgetPlan sets the
// buttons, which with no file yet leaves check, import and save disabled.
MigrationWindow::MigrationWindow(const MigrationWindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("frmMigration"));
    setWindowTitle(QStringLiteral("他のソフトから取り込み（CSV・TSV）"));
    buildControls();
    fillMappingSources();
    forgetPlan();
    resize(820, 640);
}

MigrationWindow::~MigrationWindow()
{
    // The lookup thread reads nothing of this window once stopped; it is
    // waited for so that it never outlives what it reports to.
    if (completion_) {
        processStopFlag().set();
        completion_->wait();
    }
}

void MigrationWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFileRow());
    layout->addWidget(buildMappingArea(), 1);
    txtSummary = new QPlainTextEdit;
    txtSummary->setObjectName(QStringLiteral("txtSummary"));
    txtSummary->setReadOnly(true);
    txtSummary->setAccessibleName(QStringLiteral("確認結果"));
    layout->addWidget(buddyLabel(QStringLiteral("確認結果(&K):"), txtSummary));
    layout->addWidget(txtSummary);
    layout->addWidget(buildButtons());
}

QWidget* MigrationWindow::buildFileRow()
{
    auto* box = new QWidget;
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    txtFile = new QLineEdit;
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setAccessibleName(QStringLiteral("ファイル"));
    txtFile->setPlaceholderText(QStringLiteral("ファイルの場所を入力して Enter キー、または「参照」で選択"));
    // The filter lets Enter in this field open the typed path (see eventFilter) instead of
    // reaching the dialog.
    txtFile->installEventFilter(this);
    btnBrowse = new QPushButton(QStringLiteral("参照(&O)..."));
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    connect(btnBrowse, &QPushButton::clicked, this, &MigrationWindow::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(btnBrowse);
    form->addRow(buddyLabel(QStringLiteral("ファイル:"), txtFile), fileRow);

    cmbEncoding = new QComboBox;
    cmbEncoding->setObjectName(QStringLiteral("cmbEncoding"));
    cmbEncoding->setAccessibleName(QStringLiteral("文字コード"));
    // Item data -1 means automatic detection; the other entries carry the TextEncoding as an int,
    // which reload turns back into an encoding.
    cmbEncoding->addItem(QStringLiteral("自動（検出した文字コード）"), -1);
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Cp932})
        cmbEncoding->addItem(encodingDisplayName(e), int(e));
    lblDetected = new QLabel;
    lblDetected->setObjectName(QStringLiteral("lblDetected"));
    lblDetected->setTextFormat(Qt::PlainText);
    // activated fires only on the user's choice, so openFile's own reset of the combo does not
    // trigger a second reload.
    connect(cmbEncoding, &QComboBox::activated, this, [this] { reload(); });
    auto* encodingRow = new QHBoxLayout;
    encodingRow->addWidget(cmbEncoding);
    encodingRow->addWidget(lblDetected, 1);
    form->addRow(buddyLabel(QStringLiteral("文字コード(&E):"), cmbEncoding), encodingRow);

    cmbMapping = new QComboBox;
    cmbMapping->setObjectName(QStringLiteral("cmbMapping"));
    cmbMapping->setAccessibleName(QStringLiteral("列の対応"));
    // Again activated, so fillMappingSources can rebuild and reselect entries without reapplying a
    // mapping.
    connect(cmbMapping, &QComboBox::activated, this, [this] { chooseMappingSource(); });
    btnSaveMapping = new QPushButton(QStringLiteral("この対応を保存(&A)..."));
    btnSaveMapping->setObjectName(QStringLiteral("btnSaveMapping"));
    connect(btnSaveMapping, &QPushButton::clicked, this, &MigrationWindow::saveMapping);
    auto* mappingRow = new QHBoxLayout;
    mappingRow->addWidget(cmbMapping, 1);
    mappingRow->addWidget(btnSaveMapping);
    form->addRow(buddyLabel(QStringLiteral("列の対応(&P):"), cmbMapping), mappingRow);
    return box;
}

QWidget* MigrationWindow::buildMappingArea()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* columnsRow = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    lstColumns = new QListWidget;
    lstColumns->setObjectName(QStringLiteral("lstColumns"));
    lstColumns->setAccessibleName(QStringLiteral("ファイルの列"));
    // Moving through the columns shows each one's target in cmbTarget.
    connect(lstColumns, &QListWidget::currentRowChanged, this, [this] { showCurrentColumnTarget(); });
    left->addWidget(buddyLabel(QStringLiteral("ファイルの列(&C):"), lstColumns));
    left->addWidget(lstColumns);
    auto* right = new QVBoxLayout;
    cmbTarget = new QComboBox;
    cmbTarget->setObjectName(QStringLiteral("cmbTarget"));
    cmbTarget->setAccessibleName(QStringLiteral("取り込む項目"));
    // Each entry's data is the target number, which showCurrentColumnTarget searches for and
    // changeCurrentColumnTarget stores.
    for (int target : offeredTargets())
        cmbTarget->addItem(targetCaption(target, context_.itemNames), target);
    // currentIndexChanged also fires on programmatic changes; showCurrentColumnTarget blocks it so
    // that showing a target never writes it back.
    connect(cmbTarget, &QComboBox::currentIndexChanged, this, [this] { changeCurrentColumnTarget(); });
    right->addWidget(buddyLabel(QStringLiteral("取り込む項目(&I):"), cmbTarget));
    right->addWidget(cmbTarget);
    right->addStretch(1);
    columnsRow->addLayout(left, 1);
    columnsRow->addLayout(right, 1);
    layout->addLayout(columnsRow, 1);

    tblPreview = new QTableWidget;
    tblPreview->setObjectName(QStringLiteral("tblPreview"));
    tblPreview->setAccessibleName(QStringLiteral("先頭の行の取り込まれる内容"));
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(buddyLabel(QStringLiteral("先頭の行が取り込まれる内容(&V):"), tblPreview));
    layout->addWidget(tblPreview, 1);
    return box;
}

QWidget* MigrationWindow::buildButtons()
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    chkLookup = new QCheckBox(QStringLiteral("取り込んだ後、ISBNで検索して空の項目を補う(&L)"));
    chkLookup->setObjectName(QStringLiteral("chkLookup"));
    btnCheck = new QPushButton(QStringLiteral("取り込み内容を確認(&R)"));
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    btnImport = new QPushButton(QStringLiteral("取り込む(&S)"));
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnClose = new QPushButton(QStringLiteral("閉じる(&X)"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // With autoDefault off these buttons never become the default, so Enter does not check or
    // import by itself.
    btnCheck->setAutoDefault(false);
    btnImport->setAutoDefault(false);
    connect(btnCheck, &QPushButton::clicked, this, &MigrationWindow::checkImport);
    connect(btnImport, &QPushButton::clicked, this, &MigrationWindow::runImport);
    connect(btnClose, &QPushButton::clicked, this, &MigrationWindow::reject);
    layout->addWidget(chkLookup);
    layout->addStretch(1);
    layout->addWidget(btnCheck);
    layout->addWidget(btnImport);
    layout->addWidget(btnClose);
    return box;
}

void MigrationWindow::fillMappingSources()
{
    // The current entry is remembered by its data so the same entry is selected again after the
    // list is rebuilt.
    const QString current = cmbMapping->currentData().toString();
    cmbMapping->clear();
    cmbMapping->addItem(QStringLiteral("見出しの名前から推測"), kGuess);
    for (const MappingPreset& preset : builtInPresets())
        cmbMapping->addItem(preset.caption, kPresetPrefix + preset.name);
    QString error;
    // A read error is warned about, but the guess and built-in presets are still offered; saved
    // names follow in the map's key order.
    const QMap<QString, NamedColumns> saved = readSavedMappings(savedMappingsPath(context_.folder.folder), &error);
    if (!error.isEmpty())
        context_.messages.warning(error);
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        cmbMapping->addItem(QStringLiteral("保存した対応: ") + it.key(), kSavedPrefix + it.key());
    const int index = cmbMapping->findData(current);
    // Falls back to the first entry, the header guess, when the previous choice is no longer
    // listed.
    cmbMapping->setCurrentIndex(index >= 0 ? index : 0);
}

void MigrationWindow::chooseFile()
{
    QFileDialog dialog(this, QStringLiteral("取り込むファイル"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt reads the patterns from the ASCII parentheses at the end; the
    // caption's own stay for the eye.
    dialog.setNameFilters({QStringLiteral("CSV・TSV（*.csv *.tsv *.txt） (*.csv *.tsv *.txt)"),
                           QStringLiteral("すべてのファイル（*） (*)")});
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Cancelling, or a dialog returning no file, leaves the current file as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openFile(dialog.selectedFiles().constFirst());
}

bool MigrationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFile && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openTypedFile();
            // Returning true consumes the key, so the dialog does not also treat it as accepting.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MigrationWindow::openTypedFile()
{
    QString typed = txtFile->text().trimmed();
    // A leading ~/ is expanded: "~/books.csv" becomes the home path plus "/books.csv", since
    // mid(1) keeps the slash.
    if (typed.startsWith(QStringLiteral("~/")))
        typed = QDir::homePath() + typed.mid(1);
    // An empty field is ignored; cleanPath removes doubled separators and . or .. parts before the
    // file is read.
    if (!typed.isEmpty())
        openFile(QDir::cleanPath(typed));
}

void MigrationWindow::openFile(const QString& path)
{
    path_ = path;
    txtFile->setText(path);
    // Each new file starts with automatic detection, so an encoding chosen for the previous file
    // is not carried over.
    cmbEncoding->setCurrentIndex(0);
    reload();
}

void MigrationWindow::reload()
{
    // Plan, file and mapping are cleared before reading, so a failed read leaves no stale columns
    // behind.
    forgetPlan();
    file_.reset();
    mapping_.clear();
    if (path_.isEmpty())
        return;
    const int chosen = cmbEncoding->currentData().toInt();
    // A negative item value forces no encoding and readDelimitedFile picks one; its pick is shown
    // as 検出.
    const std::optional<TextEncoding> encoding =
        chosen < 0 ? std::nullopt : std::optional<TextEncoding>(TextEncoding(chosen));
    DelimitedFile read = readDelimitedFile(path_, encoding);
    // On error the empty file_ makes showColumns and showPreview just clear their widgets before
    // the message is shown.
    if (!read.error.isEmpty()) {
        lblDetected->clear();
        showColumns();
        showPreview();
        context_.messages.error(read.error);
        return;
    }
    lblDetected->setText(QStringLiteral("検出: %1").arg(encodingDisplayName(read.detected)));
    file_ = std::move(read);
    // The mapping is reapplied to the newly read header, as if the user had chosen the current
    // source again.
    chooseMappingSource();
}

void MigrationWindow::chooseMappingSource()
{
    forgetPlan();
    if (!file_)
        return;
    const QString source = cmbMapping->currentData().toString();
    const QStringList& header = file_->table.header;
    if (source.startsWith(kPresetPrefix)) {
        mapping_ = applyNamedColumns(header, findPreset(source.mid(kPresetPrefix.size()))->columns,
                                     context_.itemNames);
    } else if (source.startsWith(kSavedPrefix)) {
        // Saved mappings are read again from disk here, so the entry applies what the file holds
        // now; a name no longer there gives QMap::value's default-constructed columns.
        const QMap<QString, NamedColumns> saved = readSavedMappings(savedMappingsPath(context_.folder.folder));
        mapping_ = applyNamedColumns(header, saved.value(source.mid(kSavedPrefix.size())), context_.itemNames);
    } else {
        // Any other source, the guess entry included, maps the columns from their header names.
        mapping_ = guessMapping(header, context_.itemNames);
    }
    showColumns();
    showPreview();
}

void MigrationWindow::showColumns()
{
    // The selected row survives the rebuild, clamped to the new count: row 7 with a 3-column file
    // becomes row 2; with no columns count-1 is -1 and nothing is selected.
    const int row = std::max(lstColumns->currentRow(), 0);
    lstColumns->clear();
    if (!file_)
        return;
    const QStringList& header = file_->table.header;
    for (qsizetype c = 0; c < header.size(); ++c)
        lstColumns->addItem(QStringLiteral("%1. %2 → %3")
                                .arg(c + 1)
                                .arg(header[c], targetCaption(mapping_.value(c), context_.itemNames)));
    lstColumns->setCurrentRow(std::min(row, int(lstColumns->count()) - 1));
}

void MigrationWindow::showCurrentColumnTarget()
{
    const int row = lstColumns->currentRow();
    // The guard also covers moments when the list is cleared or rebuilt and no longer matches
    // mapping_.
    if (row < 0 || row >= mapping_.size())
        return;
    const QSignalBlocker quiet(cmbTarget);
    // A target not offered in the combo shows as its first entry.
    cmbTarget->setCurrentIndex(std::max(cmbTarget->findData(mapping_[row]), 0));
}

void MigrationWindow::changeCurrentColumnTarget()
{
    const int row = lstColumns->currentRow();
    if (row < 0 || row >= mapping_.size())
        return;
    // Only this row's text is rewritten, not the whole list, so the selection stays; the plan is
    // dropped because it was built from the old mapping.
    mapping_[row] = cmbTarget->currentData().toInt();
    forgetPlan();
    lstColumns->item(row)->setText(QStringLiteral("%1. %2 → %3")
                                       .arg(row + 1)
                                       .arg(file_->table.header[row], cmbTarget->currentText()));
    showPreview();
}

void MigrationWindow::showPreview()
{
    tblPreview->clear();
    tblPreview->setRowCount(0);
    tblPreview->setColumnCount(0);
    if (!file_)
        return;
    const ImportRules rules = ImportRules::forDataFolder(context_.folder);
    std::vector<ConvertedRow> rows;
    // At most kPreviewRows (5) rows are converted, each with the same rules an import would use.
    for (size_t i = 0; i < file_->table.rows.size() && int(i) < kPreviewRows; ++i)
        rows.push_back(convertRow(file_->table.rows[i], mapping_, file_->table.header, rules));
    // The items some previewed row fills, in item order; the folder last.
    QList<int> items;
    // Item numbers 1 to kLastItem index fields directly; an item becomes a column once any
    // previewed row fills it, so rows filling only items 2 and 5 give the columns 2, 5, フォルダ and
    // 注.
    for (int item = 1; item <= kLastItem; ++item)
        for (const ConvertedRow& r : rows)
            if (!r.fields[size_t(item)].isEmpty()) {
                items.append(item);
                break;
            }
    QStringList captions;
    for (int item : items)
        captions << QStringLiteral("%1（%2）").arg(context_.itemNames.itemCaption(item)).arg(item);
    captions << QStringLiteral("フォルダ") << QStringLiteral("注");
    tblPreview->setColumnCount(int(captions.size()));
    tblPreview->setHorizontalHeaderLabels(captions);
    tblPreview->setRowCount(int(rows.size()));
    QStringList lineLabels;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Row headers show each row's line in the file, not its index in the preview.
        lineLabels << QStringLiteral("%1行目").arg(rows[r].line);
        for (qsizetype c = 0; c < items.size(); ++c)
            tblPreview->setItem(int(r), int(c), new QTableWidgetItem(rows[r].fields[size_t(items[c])]));
        tblPreview->setItem(int(r), int(items.size()), new QTableWidgetItem(rows[r].folder));
        // The notes of a row are joined with spaces into one cell.
        tblPreview->setItem(int(r), int(items.size()) + 1, new QTableWidgetItem(rows[r].notes.join(u' ')));
    }
    tblPreview->setVerticalHeaderLabels(lineLabels);
}

void MigrationWindow::saveMapping()
{
    if (!file_)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("対応を保存"), QStringLiteral("名前(&N):"),
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed();
    // Cancel, or a name that is blank after trimming, saves nothing.
    if (!ok || name.isEmpty())
        return;
    const QString path = savedMappingsPath(context_.folder.folder);
    // The mapping is stored paired with the current header, the form applyNamedColumns reads back
    // for a later file.
    const WriteResult saved = saveNamedMapping(path, name, namedColumnsOf(file_->table.header, mapping_));
    if (!saved) {
        context_.messages.error(QStringLiteral("列の対応を保存できませんでした。\r\n%1\r\n%2").arg(path, saved.error));
        return;
    }
    // The list is rebuilt so the new name appears, then selected by the same prefixed data
    // fillMappingSources gave it.
    fillMappingSources();
    cmbMapping->setCurrentIndex(cmbMapping->findData(kSavedPrefix + name));
}

void MigrationWindow::forgetPlan()
{
    // Every change of file or mapping lands here: import stays disabled until checkImport builds a
    // plan for what is now shown, and check and save need a loaded file.
    plan_.reset();
    btnImport->setEnabled(false);
    btnCheck->setEnabled(file_.has_value() && !busy_);
    btnSaveMapping->setEnabled(file_.has_value());
    txtSummary->clear();
}

void MigrationWindow::checkImport()
{
    if (!file_ || busy_)
        return;
    setBusy(true);
    // Categories, rules and settings are read afresh from the data folder at each check, so the
    // plan reflects them as they are now.
    const LoadedUserCategories folders = LoadUserCategories(
        {context_.folder.userCategories, context_.folder.userCategoryNumbers}, context_.messages);
    const ImportRules rules = ImportRules::forDataFolder(context_.folder);
    const ImportSettings settings = readImportSettings(context_.folder.settings);
    WaitWindowProgress progress(this);
    // Planning runs on the window's thread behind a wait window, with busy_ set so the controls
    // stay disabled until it returns.
    MigrationPlan plan = planMigration({file_->table, mapping_, rules, settings, folders.tree}, context_.store,
                                       progress);
    setBusy(false);
    txtSummary->setPlainText(migrationSummary(plan, false));
    plan_ = std::move(plan);
    // A plan with no volumes, or one stopped from the wait window, cannot be imported; a new check
    // is needed.
    btnImport->setEnabled(!plan_->volumes.empty() && !plan_->stopped);
    if (btnImport->isEnabled())
        btnImport->setFocus();
}

void MigrationWindow::runImport()
{
    if (!plan_ || busy_)
        return;
    // The question names the number of planned volumes, such as 「12 件を取り込みます。」.
    const int count = int(plan_->volumes.size());
    if (!context_.messages.confirm(QStringLiteral("%1 件を取り込みます。よろしいですか？").arg(count),
                                   MessageButtons::YesNo))
        return;
    // commitMigration gets the store, the user category files, the undo snapshot path, the undo
    // state and the message sink; whether it wrote is in commit.written.
    const MigrationCommit commit = commitMigration(
        *plan_, {context_.store, {context_.folder.userCategories, context_.folder.userCategoryNumbers},
                 context_.folder.undoSnapshot, context_.undo, context_.messages});
    txtSummary->setPlainText(migrationSummary(*plan_, commit.written));
    // Record positions are collected before the plan is dropped; dropping it means the same plan
    // is never committed twice.
    QList<int> records;
    for (const PlannedVolume& v : plan_->volumes)
        records.append(v.position);
    plan_.reset();
    btnImport->setEnabled(false);
    // When nothing was written there is no lookup and imported() keeps its previous value.
    if (!commit.written)
        return;
    imported_ = true;
    if (chkLookup->isChecked())
        startCompletion(records);
}

void MigrationWindow::startCompletion(const QList<int>& records)
{
    // Codes are taken from the store's table at the imported positions; with none, a note is added
    // instead of starting a thread.
    const CompletionCodes codes = completionCodes(context_.store.table(), records);
    if (codes.isEmpty()) {
        txtSummary->appendPlainText(QStringLiteral("検索で補える巻はありませんでした。"));
        return;
    }
    processShopMessageFlag().clear();
    setBusy(true);
    // completion_ is a QPointer, so it becomes null once the thread object has been deleted and
    // the destructor has nothing to wait for.
    auto* thread = new CompletionThread(codes, context_.lookupPlugins, context_.lookupContext, context_.messages, this);
    completion_ = thread;
    // finished is handled on this window's thread: the results are moved out before deleteLater,
    // then completionEnded applies them.
    connect(thread, &QThread::finished, this, [this, thread] {
        completionResults_ = std::move(thread->results);
        thread->deleteLater();
        completionEnded();
    });
    thread->start();
}

void MigrationWindow::completionEnded()
{
    setBusy(false);
    // A negative count adds no line to the summary; the results are cleared after use either way.
    const int completed = applyCompletion(context_.store, completionResults_);
    completionResults_.clear();
    if (completed >= 0)
        txtSummary->appendPlainText(QStringLiteral("検索で補完: %1 件に値を補いました。").arg(completed));
}

void MigrationWindow::setBusy(bool busy)
{
    busy_ = busy;
    // While busy, the file, mapping, check and close controls are disabled; txtFile and chkLookup
    // are not in the list.
    for (QWidget* w : std::initializer_list<QWidget*>{btnBrowse, cmbEncoding, cmbMapping, btnSaveMapping, lstColumns,
                                                      cmbTarget, btnCheck, btnClose})
        w->setEnabled(!busy);
    // Leaving busy enables everything listed, then save again depends on a loaded file.
    if (!busy)
        btnSaveMapping->setEnabled(file_.has_value());
}

// Both the close button and Escape come through here.
void MigrationWindow::reject()
{
    // The window stays while a run is going: Stop of the wait window ends it.
    if (busy_)
        return;
    QDialog::reject();
}

}  // namespace quillery::gui
