// userpage: the list file of the user thumbnail page, for chosen volumes.

#include "browse/item_list_settings.h"
#include "collection/item_names.h"
#include "preview/page_context.h"
#include "preview/user_page.h"
#include "settings/ini_file.h"
#include "command_parser.h"
#include "commands.h"

namespace quillery::cli {

// Every argument must be a non-negative integer before the session opens. Each is then checked
// against the loaded table, so BuildUserPage runs only when every index names a volume.
int runUserPage(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("userpage", "userpage INDEX...",
                      "指定したレコード番号の巻で、その順に、ユーザサムネイルページのイメージ一覧ファイル "
                      "(ItemListSet.ini の DetailsCustomListPath) を書き出します。元にするのはテンプレートの"
                      "コピー「<一覧ファイル>_bk」です(初回に一覧ファイルから作ります)。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    std::vector<int> rows;
    for (const QString& arg : cmd.parser().positionalArguments()) {
        bool ok = false;
        const int index = arg.toInt(&ok);
        if (!ok || index < 0)
            return cmd.usageError(QStringLiteral("レコード番号ではありません: ") + arg);
        // Order and repeats are kept as given: "5 2 5" passes rows 5, 2 and 5, in that order.
        rows.push_back(index);
    }
    // Giving no record numbers at all is a usage error, not an empty page.
    if (rows.empty())
        return cmd.usageError("レコード番号を 1 つ以上指定してください");
    Session session(options);
    if (!session.open())
        return kFailed;
    for (const int index : rows)
        if (size_t(index) >= session.store.table().size()) {
            session.messages.error(QStringLiteral("レコード番号 %1 のデータはありません (volumes: %2)")
                                       .arg(index)
                                       .arg(session.store.table().size()));
            return kFailed;
        }
    const DataFolderPaths folder = DataFolderPaths::forFolder(session.folder.folder);
    const ItemListSettings settings = readItemListSettings(IniFile(folder.itemListSettings));
    // Both the display file and the image list file must be set in the item-list settings; if
    // either is empty, nothing is written.
    if (settings.detailsCustomPath.isEmpty() || settings.detailsCustomListPath.isEmpty()) {
        session.messages.error(QStringLiteral("ユーザサムネイルの表示ファイルとイメージ一覧ファイルを、"
                                              "一覧表示設定にて設定してください。"));
        return kFailed;
    }
    ItemNames names;
    names.LoadItemNames(folder.itemNames);
    // The page context is built from the program paths, the data folder and the loaded item names.
    const WriteResult built = BuildUserPage(settings.detailsCustomPath, settings.detailsCustomListPath,
                                            session.store.table(), rows,
                                            pageContextFor(session.paths, session.folder.folder, names));
    if (!built) {
        session.messages.error(built.error);
        return kFailed;
    }
    // On success, only the path of the list file written is printed.
    printOut(settings.detailsCustomListPath + u'\n');
    return kSuccess;
}

}  // namespace quillery::cli
