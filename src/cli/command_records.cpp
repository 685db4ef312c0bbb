// add, edit and delete: changes of the collection through the guarded
// rewrite, with lines built as the entry form builds them.

#include "entry/name_and_reading_forms.h"
#include "entry/volume_line.h"
#include "settings/program_paths.h"
#include "command_parser.h"
#include "commands.h"

namespace quillery::cli {
namespace {

using FieldTexts = std::array<QString, kLastItem + 1>;

// Applies "ITEM=VALUE" settings; false with *error for a bad one. The items
// set are added to *given.
bool applySettings(const QStringList& settings, FieldTexts& fields, QString* error, QList<int>* given = nullptr)
{
    for (const QString& s : settings) {
        const qsizetype eq = s.indexOf(u'=');
        const int item = eq > 0 ? itemFromName(QStringView(s).first(eq).trimmed()) : -1;
        if (item < 1 || item == Item::Count) {
            *error = "--set takes ITEM=VALUE with ITEM an item number 1 to 68 (not 20) or a field name: " + s;
            return false;
        }
        fields[size_t(item)] = s.mid(eq + 1);
        if (given)
            given->append(item);
    }
    return true;
}

// The line as the entry form saves it: same marker, same dates, same names
// and readings. The form clears a date it rejects and lets the user look
// again; here nobody looks, so a rejected date refuses the whole change
// (empty result) instead of storing the volume without it.
// `given` (edit): only these items are typed now; the names and readings
// stored before stay as they are. Null (add): every item is typed.
QString savedLine(Session& session, FieldTexts& fields, const QList<int>* given = nullptr)
{
    const QString marker = singleVolumeMarker(DataFolderPaths::forFolder(session.folder.folder).itemNames);
    if (given)
        for (int item : *given)
            normaliseNameOrReading(fields, item);
    CountingMessages counted(session.messages);
    const QString line = prepareVolumeForSave(fields, marker, counted, false, given == nullptr);
    if (counted.count == 0)
        return line;
    session.messages.error(QStringLiteral("入力に誤りがあるため、保存しませんでした。"));
    return {};
}

bool parseIndex(const QString& text, int& index)
{
    bool ok = false;
    index = text.toInt(&ok);
    return ok && index >= 0;
}

void addSetOption(QCommandLineParser& p)
{
    p.addOption({"set", "Set an item: ITEM is an item number or a field name (Title, Volume, ...).", "ITEM=VALUE"});
}

// A record number that the loaded collection has, or the error printed.
bool checkIndex(Session& session, int index)
{
    if (size_t(index) < session.store.table().size())
        return true;
    session.messages.error(QStringLiteral("レコード番号 %1 のデータはありません (volumes: %2)")
                               .arg(index)
                               .arg(session.store.table().size()));
    return false;
}

}  // namespace

int runAdd(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("add", "add (--line LINE | --set ITEM=VALUE ...)",
                      "Appends one volume to the collection. --set builds the line as the entry form saves it "
                      "(quotes and commas replaced, fields trimmed, dates normalised, an empty volume marked as the only one).");
    cmd.parser().addOption({"line", "The whole collection line of the volume.", "LINE"});
    addSetOption(cmd.parser());
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const bool hasLine = cmd.parser().isSet("line"), hasSet = cmd.parser().isSet("set");
    if (hasLine == hasSet)
        return cmd.usageError("give either --line or --set");
    if (!cmd.parser().positionalArguments().isEmpty())
        return cmd.usageError("unexpected argument " + cmd.parser().positionalArguments().first());
    QString line = cmd.parser().value("line");
    FieldTexts fields;
    QString error;
    if (hasSet && !applySettings(cmd.parser().values("set"), fields, &error))
        return cmd.usageError(error);
    Session session(options);
    if (!session.open())
        return kFailed;
    if (hasSet)
        line = savedLine(session, fields);
    if (line.isEmpty() || !session.store.AppendRecord(line))
        return kFailed;
    printOut(QStringLiteral("added: %1\n").arg(session.store.currentVolume()));
    return kSuccess;
}

int runEdit(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("edit", "edit INDEX --set ITEM=VALUE ...",
                      "Changes fields of the volume at record number INDEX (as 'list' shows in item 0).");
    addSetOption(cmd.parser());
    cmd.parser().addPositionalArgument("INDEX", "The record number of the volume.");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    int index = -1;
    if (positional.size() != 1 || !parseIndex(positional.first(), index))
        return cmd.usageError("edit takes one INDEX, a record number from 0");
    if (!cmd.parser().isSet("set"))
        return cmd.usageError("nothing to change: give --set ITEM=VALUE");
    Session session(options);
    if (!session.open() || !checkIndex(session, index))
        return kFailed;
    FieldTexts fields = fieldsOfRecord(session.store.table()[size_t(index)]);
    QString error;
    QList<int> given;
    if (!applySettings(cmd.parser().values("set"), fields, &error, &given))
        return cmd.usageError(error);
    const QString line = savedLine(session, fields, &given);
    if (line.isEmpty() || !session.store.ReplaceRecord(line, index))
        return kFailed;
    return kSuccess;
}

int runDelete(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("delete", "delete INDEX...", "Deletes volumes by record number.");
    cmd.parser().addPositionalArgument("INDEX", "Record numbers of the volumes to delete.", "INDEX...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    QList<int> positions;
    for (const QString& a : cmd.parser().positionalArguments()) {
        int index = -1;
        if (!parseIndex(a, index))
            return cmd.usageError("not a record number: " + a);
        positions.append(index);
    }
    if (positions.isEmpty())
        return cmd.usageError("no INDEX given");
    Session session(options);
    if (!session.open())
        return kFailed;
    for (int p : positions)
        if (!checkIndex(session, p))
            return kFailed;
    return session.store.DeleteRecords(positions) ? kSuccess : kFailed;
}

}  // namespace quillery::cli
