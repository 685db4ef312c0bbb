// revise: one item set to one value in many volumes, with the engine of the
// desktop program's bulk revision (undo snapshot first).

#include "collection/item_numbers.h"
#include "command_parser.h"
#include "commands.h"
#include "revise/bulk_revision.h"
#include "revise/revision_items.h"
#include "revision_targets.h"

namespace quillery::cli {

int runRevise(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("revise", "revise --item ITEM --value V (--records N,N,... | --all)",
                      "Sets one item of the chosen volumes to V, stored as typed (a comma stays a comma). A date "
                      "is named by its year item (FirstY, EditionY, ...) and V is read as yyyy/MM/dd; an empty V "
                      "empties the item. The collection file is copied to Undo.dat first, so the program's undo "
                      "command can restore it.");
    QCommandLineParser& p = cmd.parser();
    p.addOption({"item", "The item: an item number or a field name (Series, FirstY, ...).", "ITEM"});
    p.addOption({"value", "The new value (may be empty).", "V"});
    addRecordOptions(p);
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (const int status = checkRecordOptions(cmd); status >= 0)
        return status;
    if (!p.isSet("item") || !p.isSet("value"))
        return cmd.usageError("give --item ITEM and --value V");
    const int column = revisionColumnOfItem(itemFromName(p.value("item")));
    if (column < 0)
        return cmd.usageError("--item cannot be revised: " + p.value("item")
                              + " (not the code, the count, the user category, a month or a day)");

    const QString value = p.value("value");
    return changeChosenRecords(cmd, options, [&](CollectionStore& store, const QList<int>& records, UserMessages& m) {
        return ReviseColumn(store, column, value, records, m);
    });
}

}  // namespace quillery::cli
