/*
 * Handles --records and --all for revise and exchange. addRecordOptions registers the two options,
 * and checkRecordOptions checks them before any session exists. changeChosenRecords then opens the
 * session, turns the options into record numbers checked against the table, takes the undo
 * snapshot and runs the change. checkRecordOptions must come first, because chosenRecords parses
 * --records again without looking at the result.
 */
#include "revision_targets.h"

#include "collection/undo_snapshot.h"

namespace quillery::cli {
namespace {

// Splits on commas, dropping empty pieces and trimming blanks, so " 3, 7,,1" gives 3, 7 and 1. A
// non-number or a negative fails, and a text with no numbers, such as ",", also fails.
bool parseRecordList(const QString& text, QList<int>& records)
{
    records.clear();
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 0)
            return false;
        records.append(n);
    }
    return !records.isEmpty();
}

}  // namespace

void addRecordOptions(CommandParser& cmd)
{
    cmd.addOption({"records", "変更する巻のレコード番号(「list」の項目 0)。", "N,N,..."});
    cmd.addOption({"all", "蔵書のすべての巻を変更する。"});
}

int checkRecordOptions(CommandParser& cmd)
{
    QCommandLineParser& p = cmd.parser();
    // The two options compare equal when both are set or both are absent; either case is refused.
    if (p.isSet("records") == p.isSet("all"))
        return cmd.usageError("--records N,N,... か --all のどちらか一方を指定してください");
    QList<int> records;
    if (p.isSet("records") && !parseRecordList(p.value("records"), records))
        return cmd.usageError("--records には 0 から始まるレコード番号をカンマ区切りで指定してください");
    if (!p.positionalArguments().isEmpty())
        return cmd.usageError(QStringLiteral("余分な引数があります: ") + p.positionalArguments().first());
    // -1 tells the caller to go on; any other value is the exit status to return.
    return -1;
}

// The record numbers chosen on the command line, checked against the loaded
// collection. Returns -1 to go on with `records` filled, or the exit status.
static int chosenRecords(CommandParser& cmd, Session& session, QList<int>& records)
{
    QCommandLineParser& p = cmd.parser();
    const size_t count = session.store.table().size();
    records.clear();
    if (p.isSet("all")) {
        // --all takes every record in table order, and an empty collection gives an empty list.
        for (size_t i = 0; i < count; ++i)
            records.append(int(i));
        return -1;
    }
    parseRecordList(p.value("records"), records);
    for (int r : std::as_const(records)) {
        // The range check needs the loaded table, so it happens here rather than in
        // checkRecordOptions.
        if (size_t(r) >= count) {
            session.messages.error(
                QStringLiteral("レコード番号 %1 のデータはありません (volumes: %2)").arg(r).arg(count));
            return kFailed;
        }
    }
    return -1;
}

int changeChosenRecords(CommandParser& cmd, const GlobalOptions& options, const RecordsChange& change)
{
    Session session(options);
    if (!session.open())
        return kFailed;
    QList<int> records;
    if (const int status = chosenRecords(cmd, session, records); status >= 0)
        return status;
    UndoState state;
    // The snapshot is written to the data folder's undo file before the change touches the store.
    TakeUndoSnapshot(session.store, DataFolderPaths::forFolder(session.folder.folder).undoSnapshot, state,
                     session.messages);
    // The change's bool result decides between success and failure.
    return change(session.store, records, session.messages) ? kSuccess : kFailed;
}

}  // namespace quillery::cli
