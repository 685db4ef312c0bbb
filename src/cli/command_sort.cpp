// sort: the collection file rewritten in a new permanent order, as the
// desktop program's data sort does; the keys are stored as its last choice.

#include "collection/item_numbers.h"
#include "command_parser.h"
#include "commands.h"
#include "revise/data_sort.h"

namespace quillery::cli {

int runSort(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("sort", "sort [ITEM[:up|:down]]...",
                      "Sorts the collection file for good by up to six items, the first most significant; equal "
                      "volumes keep their order. Record numbers follow the new order and the order of entry is "
                      "lost. A date is named by its year item. No item rewrites the file in its present order.");
    cmd.parser().addPositionalArgument("ITEM", "An item number or a field name, ascending unless :down.",
                                       "[ITEM[:up|:down]]...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList given = cmd.parser().positionalArguments();
    if (given.size() > kDataSortKeyCount)
        return cmd.usageError("at most six keys");
    DataSortKeys keys;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QStringList parts = given[i].split(u':');
        const int item = itemFromName(parts[0]);
        const QString direction = parts.value(1, QStringLiteral("up"));
        if (parts.size() > 2 || !dataSortItems().contains(item) || (direction != u"up" && direction != u"down"))
            return cmd.usageError("not a sort key: " + given[i]
                                  + " (an item the data sort offers, then :up or :down)");
        keys[size_t(i)] = {item, direction == u"up"};
    }

    Session session(options);
    if (!session.open())
        return kFailed;
    IniFile settings(DataFolderPaths::forFolder(session.folder.folder).settings);
    writeDataSortKeys(settings, keys);
    if (const WriteResult saved = settings.save(); !saved)
        session.messages.error(QStringLiteral("設定を保存できませんでした。\r\n") + settings.path()
                               + QStringLiteral("\r\n") + saved.error);
    if (!SortCollection(session.store, keys, session.messages))
        return kFailed;
    printOut(QStringLiteral("sorted: %1\n").arg(session.store.table().size()));
    return kSuccess;
}

}  // namespace quillery::cli
