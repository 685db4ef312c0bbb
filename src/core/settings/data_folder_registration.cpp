#include "settings/data_folder_registration.h"

#include "settings/data_folders.h"
#include "settings/line_file.h"

#include <QDir>
#include <QFileInfo>

namespace quillery {
namespace {

const QString kFieldsMissing = QStringLiteral("全ての項目を入力して下さい");
const QString kCreateFolder = QStringLiteral("設定されたフォルダがありません。作成しますか。");
const QString kRemoveConfirm =
    QStringLiteral("登録を削除してよろしいですか。\r\nフォルダは削除されません。ユーザ側で削除して下さい。");

QString listWriteFailed(const QString& path, const QString& reason)
{
    return QStringLiteral("データフォルダの一覧を保存できませんでした。\r\n") + path + QStringLiteral("\r\n") + reason;
}

// False when the user declined to create the missing folder. A folder that
// cannot be made (its parent is missing) still lets the entry be added; the
// load reports it when the folder is opened.
bool ensureFolderWithConsent(const QString& folder, UserMessages& messages)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!messages.confirm(kCreateFolder))
        return false;
    QDir().mkdir(folder);
    return true;
}

}  // namespace

bool AddDataFolder(const ProgramPaths& paths, const QString& name, const QString& typedPath, UserMessages& messages)
{
    if (name.isEmpty() || typedPath.isEmpty()) {
        messages.warning(kFieldsMissing);
        return false;
    }
    if (!ensureFolderWithConsent(resolveDataFolderPath(paths.programFolder, typedPath), messages))
        return false;
    const WriteResult written = appendDataFolderEntry(paths.dataFolderList, name, typedPath);
    if (!written)
        messages.error(listWriteFailed(paths.dataFolderList, written.error));
    return written.ok;
}

bool RemoveDataFolder(const ProgramPaths& paths, int number, UserMessages& messages)
{
    if (!messages.confirm(kRemoveConfirm))
        return false;
    const WriteResult written = DeleteLine(paths.dataFolderList, number);
    if (!written)
        messages.error(listWriteFailed(paths.dataFolderList, written.error));
    return written.ok;
}

}  // namespace quillery
