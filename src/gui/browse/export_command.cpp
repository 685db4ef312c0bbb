/*
 * Asks for a save path and a file type, then writes the chosen table rows to that file in the
 * given order. The type index chosen in the dialog selects the text encoding. runExport receives
 * the chooser as a function, so the file dialog can be replaced by another source of paths.
 * Success, failure and an empty selection are all reported through UserMessages.
 */
#include "browse/export_command.h"
#include "common/file_type_choice.h"
#include "exchange/backup.h"

#include "exchange/record_file_writer.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quillery::gui {

QStringList exportFileTypes()
{
    // The position in this list is the type index. For example, 1 is Shift-JIS CSV and 3 is UTF-8
    // CSV.
    return {QStringLiteral("Quilleryバックアップ　（*.qlx） (*.qlx)"),
            QStringLiteral("カンマ区切り（文字コード：Shift-JIS）　（*.csv） (*.csv)"),
            QStringLiteral("カンマ区切り（文字コード：UNICODE）　（*.csv） (*.csv)"),
            QStringLiteral("カンマ区切り（文字コード：UTF8）　（*.csv） (*.csv)")};
}

QString exportEncodingOfType(int typeIndex)
{
    // Index 0, the backup type, and index 2 both fall to "UNICODE".
    switch (typeIndex) {
    case 1: return QStringLiteral("SHIFTJIS");
    case 3: return QStringLiteral("UTF8");
    default: return QStringLiteral("UNICODE");
    }
}


ExportTarget chooseExportFile(QWidget* parent, const QString& folder)
{
    const QStringList types = exportFileTypes();
    QFileDialog dialog(parent, QStringLiteral("名前を付けて保存"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(types);
    // The csv suffix is added when the typed name has no extension.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // An existing file is replaced without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The descriptions carry their own "（*.csv）"; Qt's pattern stays hidden.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // Cancelling gives a default ExportTarget with an empty path, which runExport treats as
    // nothing chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), chosenFileTypeIndex(dialog)};
}

bool runExport(const RecordTable& table, const std::vector<int>* rows, const QString& dataFolder,
               const ExportChooser& choose, UserMessages& messages)
{
    // An empty list has nothing to write; saying "saved" for it would report
    // a file that was never made.
    if (!rows || rows->empty()) {
        messages.information(QStringLiteral("データがありません"));
        return false;
    }
    const ExportTarget target = choose(dataFolder);
    if (target.typeIndex < 0 || target.path.isEmpty())
        return false;
    // The name is written and reported in the form returned by lowerCasedFileName, not as typed.
    const QString path = quillery::lowerCasedFileName(target.path);
    // Records are written in the order of rows, not in table order.
    const WriteResult written = SaveRecordsAs(recordsInOrder(table, *rows), path, exportEncodingOfType(target.typeIndex));
    // The error message shows both the path and the writer's own error text.
    if (!written) {
        messages.error(QStringLiteral("ファイルを保存できませんでした。\r\n%1\r\n%2").arg(path, written.error));
        return false;
    }
    messages.information(QStringLiteral("保存しました"));
    return true;
}

}  // namespace quillery::gui
