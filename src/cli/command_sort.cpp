// sort: the collection file rewritten in a new permanent order, as the
// desktop program's data sort does; the keys are stored as its last choice.

#include "collection/item_numbers.h"
#include "command_parser.h"
#include "commands.h"
#include "revise/data_sort.h"

namespace quillery::cli {

// Every argument is checked before the session opens, so a bad key leaves both the settings file
// and the collection file untouched.
int runSort(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("sort", "sort [ITEM[:up|:down]]...",
                      "蔵書ファイルを最大 6 項目で並べ替えて保存します(データ整列)。最初の項目が最優先で、同じ"
                      "巻どうしは順番を保ちます。レコード番号は新しい順番になり、登録順は失われます。日付は年の"
                      "項目で指定します。項目がなければ、いまの順番のままファイルを書き直します。");
    cmd.addPositionalArgument("ITEM", "項目番号か項目名。:down がなければ昇順。",
                                       "[ITEM[:up|:down]]...");
    // A non-negative status from parse ends the command with that status; a negative one means the
    // arguments parsed and the command goes on.
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList given = cmd.parser().positionalArguments();
    // More keys than DataSortKeys can hold are refused here, before the loop indexes keys by
    // argument position.
    if (given.size() > kDataSortKeyCount)
        return cmd.usageError("キーは 6 つまでです");
    DataSortKeys keys;
    for (qsizetype i = 0; i < given.size(); ++i) {
        // "title:down" splits into "title" and "down"; a bare "title" has no second part and
        // defaults to "up"; "title:up:x" has three parts and is refused below.
        const QStringList parts = given[i].split(u':');
        const int item = itemFromName(parts[0]);
        const QString direction = parts.value(1, QStringLiteral("up"));
        // The item must also be one that dataSortItems offers, so a valid item number that the
        // data sort does not offer is still a usage error.
        if (parts.size() > 2 || !dataSortItems().contains(item) || (direction != u"up" && direction != u"down"))
            return cmd.usageError(QStringLiteral("並べ替えのキーではありません: %1 (データ整列で選べる項目に :up か :down)").arg(given[i]));
        // The bool is true for ascending, so "title:down" is stored as the item with false.
        keys[size_t(i)] = {item, direction == u"up"};
    }

    Session session(options);
    if (!session.open())
        return kFailed;
    IniFile settings(DataFolderPaths::forFolder(session.folder.folder).settings);
    // The keys are stored before the sort runs. A failed save is only reported as an error, and
    // the sort still goes ahead.
    writeDataSortKeys(settings, keys);
    if (const WriteResult saved = settings.save(); !saved)
        session.messages.error(QStringLiteral("設定を保存できませんでした。\r\n") + settings.path()
                               + QStringLiteral("\r\n") + saved.error);
    if (!SortCollection(session.store, keys, session.messages))
        return kFailed;
    // The count printed is the size of the table after sorting.
    printOut(QStringLiteral("sorted: %1\n").arg(session.store.table().size()));
    return kSuccess;
}

}  // namespace quillery::cli
