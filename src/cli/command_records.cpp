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
            *error = QStringLiteral("--set には ITEM=VALUE の形で、ITEM に 1～68 (20 を除く) の項目番号か項目名を指定してください: ") + s;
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

void addSetOption(CommandParser& cmd)
{
    cmd.addOption({"set", "項目を設定する: ITEM は項目番号か項目名 (Title、Volume など)。", "ITEM=VALUE"});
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
                      "蔵書に巻を 1 冊追加します。--set では登録画面が保存するのと同じ行を作ります(引用符と"
                      "カンマの置き換え、前後の空白の除去、日付の正規化、空の巻数は単巻の印)。");
    cmd.addOption({"line", "巻の蔵書ファイルの行全体。", "LINE"});
    addSetOption(cmd);
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const bool hasLine = cmd.parser().isSet("line"), hasSet = cmd.parser().isSet("set");
    if (hasLine == hasSet)
        return cmd.usageError("--line か --set のどちらか一方を指定してください");
    if (!cmd.parser().positionalArguments().isEmpty())
        return cmd.usageError(QStringLiteral("余分な引数があります: ") + cmd.parser().positionalArguments().first());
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
                      "レコード番号 INDEX (「list」の項目 0) の巻の項目を変更します。");
    addSetOption(cmd);
    cmd.addPositionalArgument("INDEX", "巻のレコード番号。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = cmd.parser().positionalArguments();
    int index = -1;
    if (positional.size() != 1 || !parseIndex(positional.first(), index))
        return cmd.usageError("INDEX には 0 から始まるレコード番号を 1 つ指定してください");
    if (!cmd.parser().isSet("set"))
        return cmd.usageError("変更する内容がありません。--set ITEM=VALUE を指定してください");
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
    CommandParser cmd("delete", "delete INDEX...", "レコード番号で指定した巻を削除します。");
    cmd.addPositionalArgument("INDEX", "削除する巻のレコード番号。", "INDEX...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    QList<int> positions;
    for (const QString& a : cmd.parser().positionalArguments()) {
        int index = -1;
        if (!parseIndex(a, index))
            return cmd.usageError(QStringLiteral("レコード番号ではありません: ") + a);
        positions.append(index);
    }
    if (positions.isEmpty())
        return cmd.usageError("INDEX を指定してください");
    Session session(options);
    if (!session.open())
        return kFailed;
    for (int p : positions)
        if (!checkIndex(session, p))
            return kFailed;
    return session.store.DeleteRecords(positions) ? kSuccess : kFailed;
}

}  // namespace quillery::cli
