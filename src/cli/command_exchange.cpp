// exchange: two items swapped within each chosen volume, with the engine of
// the desktop program's bulk revision (undo snapshot first).

#include "collection/item_numbers.h"
#include "command_parser.h"
#include "commands.h"
#include "revise/bulk_revision.h"
#include "revise/revision_items.h"
#include "revision_targets.h"

namespace quillery::cli {

// The --items pair is checked fully before the session opens. The swap itself runs as a callback
// of changeChosenRecords, over the records that --records or --all pick.
int runExchange(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("exchange", "exchange --items A,B (--records N,N,... | --all)",
                      "選んだ各巻で項目 A と B の値を入れ替えます。日付 (年の項目で指定) は年・月・日をまとめて"
                      "入れ替え、日付は日付とだけ入れ替えられます。先に蔵書ファイルを Undo.dat にコピーします。");
    QCommandLineParser& p = cmd.parser();
    cmd.addOption({"items", "入れ替える 2 項目: 項目番号か項目名。", "A,B"});
    addRecordOptions(cmd);
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    // checkRecordOptions uses the same convention as parse: a non-negative status ends the
    // command.
    if (const int status = checkRecordOptions(cmd); status >= 0)
        return status;
    // A missing --items splits into one empty part, so it gets the same usage error as a single
    // item.
    const QStringList names = p.value("items").split(u',');
    if (names.size() != 2)
        return cmd.usageError("--items には 2 つの項目を A,B の形で指定してください");
    const int a = revisionColumnOfItem(itemFromName(names[0].trimmed()));
    const int b = revisionColumnOfItem(itemFromName(names[1].trimmed()));
    // A negative column from either name means that item cannot be exchanged, and the whole pair
    // is refused.
    if (a < 0 || b < 0)
        return cmd.usageError(QStringLiteral("--items に入れ替えできない項目があります: ") + p.value("items"));
    // Both items must be dates or both must be non-dates. For example, a year item paired with a
    // title is refused here.
    if (isDateColumn(a) != isDateColumn(b))
        return cmd.usageError(QStringLiteral("日付は日付とだけ入れ替えられます: ") + p.value("items"));

    // The lambda captures a and b by reference; both are locals of runExchange.
    return changeChosenRecords(cmd, options, [&](CollectionStore& store, const QList<int>& records, UserMessages& m) {
        return ExchangeColumns(store, a, b, records, m);
    });
}

}  // namespace quillery::cli
