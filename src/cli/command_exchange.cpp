// exchange: two items swapped within each chosen volume, with the engine of
// the desktop program's bulk revision (undo snapshot first).

#include "collection/item_numbers.h"
#include "command_parser.h"
#include "commands.h"
#include "revise/bulk_revision.h"
#include "revise/revision_items.h"
#include "revision_targets.h"

namespace quillery::cli {

int runExchange(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("exchange", "exchange --items A,B (--records N,N,... | --all)",
                      "Swaps the values of items A and B in each chosen volume. Two dates (named by their year "
                      "items) swap year, month and day together; a date swaps only with a date. The collection "
                      "file is copied to Undo.dat first.");
    QCommandLineParser& p = cmd.parser();
    p.addOption({"items", "The two items: item numbers or field names.", "A,B"});
    addRecordOptions(p);
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (const int status = checkRecordOptions(cmd); status >= 0)
        return status;
    const QStringList names = p.value("items").split(u',');
    if (names.size() != 2)
        return cmd.usageError("--items takes two items, A,B");
    const int a = revisionColumnOfItem(itemFromName(names[0].trimmed()));
    const int b = revisionColumnOfItem(itemFromName(names[1].trimmed()));
    if (a < 0 || b < 0)
        return cmd.usageError("--items names an item that cannot be revised: " + p.value("items"));
    if (isDateColumn(a) != isDateColumn(b))
        return cmd.usageError("a date swaps only with a date: " + p.value("items"));

    return changeChosenRecords(cmd, options, [&](CollectionStore& store, const QList<int>& records, UserMessages& m) {
        return ExchangeColumns(store, a, b, records, m);
    });
}

}  // namespace quillery::cli
