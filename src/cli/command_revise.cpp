// revise: one item set to one value in many volumes, with the engine of the
// desktop program's bulk revision (undo snapshot first).

#include "collection/item_numbers.h"
#include "command_parser.h"
#include "commands.h"
#include "revise/bulk_revision.h"
#include "revise/revision_items.h"
#include "revision_targets.h"

namespace quillery::cli {

// Sets one revisable item to the --value text in the records chosen by --records or --all. The
// record options are checked by checkRecordOptions, and the change runs through
// changeChosenRecords, which passes the store, the chosen records and the messages to
// ReviseColumn.
int runRevise(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("revise", "revise --item ITEM --value V (--records N,N,... | --all)",
                      "選んだ巻の 1 項目を V にします。V は入力どおりに保存します(カンマもそのまま)。日付は年の"
                      "項目 (FirstY、EditionY など) で指定し、V を yyyy/MM/dd として読みます。空の V は項目を"
                      "空にします。先に蔵書ファイルを Undo.dat にコピーするので、プログラムの「データを元に"
                      "戻す」で戻せます。");
    QCommandLineParser& p = cmd.parser();
    cmd.addOption({"item", "項目: 項目番号か項目名 (Series、FirstY など)。", "ITEM"});
    cmd.addOption({"value", "新しい値(空でも可)。", "V"});
    addRecordOptions(cmd);
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    // The record options are checked before --item and --value, so their errors are reported
    // first.
    if (const int status = checkRecordOptions(cmd); status >= 0)
        return status;
    // isSet checks only that the option is present, so an empty --value passes here and empties
    // the item.
    if (!p.isSet("item") || !p.isSet("value"))
        return cmd.usageError("--item ITEM と --value V を指定してください");
    // The item name or number is mapped to a revision column; a negative column means the item
    // cannot be bulk-revised, and it gives a usage error.
    const int column = revisionColumnOfItem(itemFromName(p.value("item")));
    if (column < 0)
        return cmd.usageError(QStringLiteral("--item の項目は一括修正できません: %1 (レコード番号、冊数、ユーザーカテゴリー、月、日は"
                                             "修正できません)").arg(p.value("item")));

    const QString value = p.value("value");
    // The lambda captures column and value by reference, which holds because it runs within this
    // call.
    return changeChosenRecords(cmd, options, [&](CollectionStore& store, const QList<int>& records, UserMessages& m) {
        return ReviseColumn(store, column, value, records, m);
    });
}

}  // namespace quillery::cli
