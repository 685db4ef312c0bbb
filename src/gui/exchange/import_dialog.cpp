/*
 * Shows the stored duplicate-check settings, stores them when Import is pressed, and then asks for
 * a file and either restores an archive or imports its rows. The constructor builds the controls
 * and loads the settings into them. importPressed writes the shown settings back before the file
 * choice. If the user cancels the file choice, the dialog stays open. Otherwise the run happens
 * synchronously with the Import button disabled and running_ set, so reject is ignored. The dialog
 * then accepts, and outcome_ tells which path ran.
 */
#include "exchange/import_dialog.h"

#include "exchange/backup.h"
#include "exchange/inport.h"
#include "exchange/wait_window_progress.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quillery::gui {

QStringList importFileTypes()
{
    // Patterns in both cases: names from other systems often come in capitals.
    return {QStringLiteral("Quilleryバックアップ　（*.lzh） (*.lzh *.LZH)"),
            QStringLiteral("Quilleryバックアップ　（*.qlx） (*.qlx *.QLX)"),
            QStringLiteral("CSV（カンマ区切り）　（*.csv） (*.csv *.CSV)"),
            QStringLiteral("テキスト（カンマ区切り）　（*.txt） (*.txt *.TXT)"),
            QStringLiteral("すべてのファイル　（*.*） (*)")};
}

QString chooseImportFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("開く"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(importFileTypes());
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

ImportDialog::ImportDialog(const ImportDialogContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("frmAllInport"));
    setWindowTitle(QStringLiteral("バックアップをインポート"));
    buildControls();
    showSettings(readImportSettings(context_.folder.settings));
}

void ImportDialog::buildControls()
{
    ChkOld = new QCheckBox(QStringLiteral("Quillery Ver1 のバックアップをインポートする"), this);
    ChkOld->setObjectName(QStringLiteral("ChkOld"));
    btnImport = new QPushButton(QStringLiteral("インポート(&S)"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    // Enter presses Import.
    btnImport->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&X)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnImport, &QPushButton::clicked, this, &ImportDialog::importPressed);
    // Goes through the overridden reject, so Cancel does nothing while an import runs.
    connect(btnCancel, &QPushButton::clicked, this, &ImportDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChkOld);
    layout->addWidget(buildDuplicateGroup());
    layout->addWidget(buildNotes());
    layout->addLayout(buttons);
}

QWidget* ImportDialog::buildDuplicateGroup()
{
    auto* group = new QWidget(this);
    chkCheck = new QCheckBox(QStringLiteral("重複チェックを行う"), group);
    chkCheck->setObjectName(QStringLiteral("chkCheck"));
    ClbCheck = new QListWidget(group);
    ClbCheck->setObjectName(QStringLiteral("ClbCheck"));
    // One checkable row per key item, in kDuplicateKeyItems order; row i is keyItems[i] in
    // shownSettings and showSettings.
    for (int item : kDuplicateKeyItems) {
        auto* entry = new QListWidgetItem(context_.itemNames.itemCaption(item), ClbCheck);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        entry->setCheckState(Qt::Unchecked);
    }
    // All eight key items in view. Japanese captions may be drawn with a
    // fallback font taller than the list's own, so the row is measured from
    // both.
    const int rowHeight = std::max(ClbCheck->sizeHintForRow(0), ClbCheck->fontMetrics().lineSpacing() + 6);
    ClbCheck->setFixedHeight(rowHeight * ClbCheck->count() + 2 * ClbCheck->frameWidth());
    auto* keys = new QVBoxLayout;
    keys->addWidget(new QLabel(QStringLiteral("重複チェック項目"), group));
    keys->addWidget(ClbCheck);

    auto* action = new QGroupBox(QStringLiteral("重複時の動作"), group);
    rdoNotOverWrite = new QRadioButton(QStringLiteral("上書きしない"), action);
    rdoNotOverWrite->setObjectName(QStringLiteral("rdoNotOverWrite"));
    rdoOverWrite = new QRadioButton(QStringLiteral("上書きする"), action);
    rdoOverWrite->setObjectName(QStringLiteral("rdoOverWrite"));
    auto* choices = new QVBoxLayout(action);
    choices->addWidget(rdoNotOverWrite);
    choices->addWidget(rdoOverWrite);
    choices->addStretch();

    auto* row = new QHBoxLayout;
    row->addLayout(keys, 1);
    // The action box sits level with the bottom of the key list.
    row->addWidget(action, 1, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkCheck);
    layout->addLayout(row);
    return group;
}

QWidget* ImportDialog::buildNotes()
{
    auto* notes = new QWidget(this);
    auto* order = new QLabel(QStringLiteral("データの並び順は"), notes);
    auto* sample = new QLabel(notes);
    sample->setObjectName(QStringLiteral("LabelSample"));
    sample->setText(QStringLiteral("<a href=\"%1\">「ｲﾝﾎﾟｰﾄﾌｫｰﾏｯﾄ.csv」を参考にして下さい。</a>")
                        .arg(context_.sampleFileAddress.toString(QUrl::FullyEncoded).toHtmlEscaped()));
    sample->setTextFormat(Qt::RichText);
    sample->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link is opened from the stored QUrl itself, not from the text parsed back out of the
    // anchor.
    sample->setOpenExternalLinks(false);
    connect(sample, &QLabel::linkActivated, this,
            [this] { QDesktopServices::openUrl(context_.sampleFileAddress); });
    // Hidden when there is no sample file address to open.
    sample->setVisible(!context_.sampleFileAddress.isEmpty());
    auto* layout = new QVBoxLayout(notes);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(2);
    layout->addWidget(order);
    layout->addWidget(sample);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("この設定は一括登録時にも使用されます。"), notes));
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("LZH形式のファイルをインポートするときは設定に関わらず"), notes));
    layout->addWidget(new QLabel(QStringLiteral("全て上書きされます。"), notes));
    return notes;
}

ImportSettings ImportDialog::shownSettings() const
{
    ImportSettings settings;
    settings.check = chkCheck->isChecked();
    for (int i = 0; i < ClbCheck->count(); ++i)
        settings.keyItems[size_t(i)] = ClbCheck->item(i)->checkState() == Qt::Checked;
    settings.overwrite = rdoOverWrite->isChecked();
    return settings;
}

void ImportDialog::showSettings(const ImportSettings& settings)
{
    chkCheck->setChecked(settings.check);
    for (int i = 0; i < ClbCheck->count(); ++i)
        ClbCheck->item(i)->setCheckState(settings.keyItems[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    rdoOverWrite->setChecked(settings.overwrite);
    // Both buttons are set, so one is always checked even when the group started with neither.
    rdoNotOverWrite->setChecked(!settings.overwrite);
}

void ImportDialog::importPressed()
{
    // Stored before the file choice, so the settings are kept even when the user then cancels; a
    // failed store is reported and the import goes on.
    const WriteResult stored = writeImportSettings(context_.folder.settings, shownSettings());
    if (!stored)
        context_.messages.error(stored.error);
    const QString path = chooseImportFile(this);
    // A cancelled file choice keeps the dialog open for another try.
    if (path.isEmpty())
        return;
    // The run is synchronous, and the dialog accepts afterwards whatever the import or restore
    // reported.
    btnImport->setEnabled(false);
    running_ = true;
    importOrRestore(path);
    running_ = false;
    btnImport->setEnabled(true);
    accept();
}

// The path is used as chosen: on this system another case names another file.
void ImportDialog::importOrRestore(const QString& path)
{
    // A restore uses neither the duplicate settings nor ChkOld.
    if (isArchiveToRestore(path)) {
        RestoreArchive(path, context_.folder.folder, context_.messages, context_.host);
        outcome_ = Outcome::Restored;
        return;
    }
    // The settings as shown, even when storing them failed: the user chose them.
    const ImportRules rules = ImportRules::forDataFolder(context_.folder);
    const ImportSettings settings = shownSettings();
    // The wait window is parented to this dialog for the length of the import.
    WaitWindowProgress progress(this);
    Inport(path, ChkOld->isChecked(), ImportContext{context_.store, rules, settings, context_.messages, progress});
    outcome_ = Outcome::Imported;
}

// While the rows go by, Escape and the close box belong to the wait window.
void ImportDialog::reject()
{
    // running_ is true only during importPressed's call to importOrRestore; at any other time this
    // is a normal cancel.
    if (!running_)
        QDialog::reject();
}

}  // namespace quillery::gui
