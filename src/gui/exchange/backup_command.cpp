/*
 * Runs the backup save dialog and hands the result to MakeBackup. The dialog's file types are
 * listed in the order of BackupType, so the chosen filter's index maps straight to a form. The
 * default suffix follows the selected filter. runBackupCommand returns false without writing when
 * the dialog is cancelled or the index has no form.
 */
#include "exchange/backup_command.h"
#include "common/file_type_choice.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

namespace quillery::gui {
namespace {

// The extension each file type adds to a name typed without one.
const char* const kTypeSuffixes[] = {"lzh", "qlx", "csv", "csv", "csv"};

}  // namespace

QStringList backupFileTypes()
{
    return {QStringLiteral("Quilleryバックアップ　（*.lzh） (*.lzh)"),
            QStringLiteral("Quilleryバックアップ　（*.qlx） (*.qlx)"),
            QStringLiteral("カンマ区切り（文字コード：Shift-JIS）　（*.csv） (*.csv)"),
            QStringLiteral("カンマ区切り（文字コード：UNICODE）　（*.csv） (*.csv)"),
            QStringLiteral("カンマ区切り（文字コード：UTF8）　（*.csv） (*.csv)")};
}

std::optional<BackupType> backupTypeOfFileType(int typeIndex)
{
    // Entry i must match entry i of backupFileTypes and kTypeSuffixes; for example, index 2 is the
    // Shift-JIS CSV, written as ShiftJisText with "csv".
    static constexpr BackupType kTypes[] = {BackupType::Lzh, BackupType::OwnBackup, BackupType::ShiftJisText,
                                            BackupType::UnicodeText, BackupType::Utf8Text};
    if (typeIndex < 0 || typeIndex >= int(std::size(kTypes)))
        return std::nullopt;
    return kTypes[typeIndex];
}

BackupTarget chooseBackupFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("名前を付けて保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(backupFileTypes());
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // Starts with the first type's suffix, "lzh", matching the first filter.
    dialog.setDefaultSuffix(QString::fromLatin1(kTypeSuffixes[0]));
    // A name that tells one backup from the next; the type adds its extension.
    dialog.selectFile(QStringLiteral("quillery-%1").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    // Picking the UTF8 CSV filter (index 4) makes a bare name such as "quillery-20240101" get
    // ".csv"; an index of -1 leaves the suffix as it was.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const int index = fileTypeIndex(dialog, filter);
        if (index >= 0)
            dialog.setDefaultSuffix(QString::fromLatin1(kTypeSuffixes[index]));
    });
    // Cancel gives an empty path and typeIndex -1, which runBackupCommand treats as no backup.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), chosenFileTypeIndex(dialog)};
}

bool runBackupCommand(QWidget* parent, const QString& dataFolder, const CollectionStore& store,
                      UserMessages& messages)
{
    const BackupTarget target = chooseBackupFile(parent);
    const std::optional<BackupType> type = backupTypeOfFileType(target.typeIndex);
    if (target.path.isEmpty() || !type)
        return false;
    return MakeBackup(*type, quillery::lowerCasedFileName(target.path), dataFolder, store, messages);
}

}  // namespace quillery::gui
