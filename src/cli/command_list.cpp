/*
 * Lists the collection with one volume per line, as tab-separated text or as a JSON array. The
 * options are parsed and checked before the session opens. The rows are a list of record indexes,
 * kept in collection order unless sort keys are given. Each shown value is made by ItemText in the
 * chosen form.
 */
#include "browse/item_sort.h"
#include "collection/item_text.h"
#include "command_parser.h"
#include "commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillery::cli {
namespace {

struct SortSpec {
    int item;
    QString direction;
};

bool parseForm(const QString& text, ItemForm& form)
{
    if (text == u"display")
        form = ItemForm::Display;
    else if (text == u"group")
        form = ItemForm::Grouping;
    else if (text == u"yearmonth")
        form = ItemForm::YearMonth;
    else
        return false;
    return true;
}

// "Title:down" gives Title sorted down, and a bare "Title" defaults to up. "Title:up:x" is refused
// by the part count, and a name that itemFromName does not know is refused by the item check. The
// direction words are matched case-sensitively.
bool parseSort(const QString& text, SortSpec& spec)
{
    const QStringList parts = text.split(u':');
    spec.item = itemFromName(parts.value(0));
    spec.direction = parts.size() > 1 ? parts[1] : QStringLiteral("up");
    return parts.size() <= 2 && spec.item >= 0 && (spec.direction == u"up" || spec.direction == u"down");
}

// CRLF is replaced first so that it becomes one "\n" rather than two. Tabs become spaces so that a
// value cannot split a column. For example, "a\r\nb\tc" becomes "a\nb c" with a literal
// backslash-n.
QString tsvValue(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\n"));
    value.replace(u'\t', u' ');
    return value;
}

}  // namespace

int runList(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("list",
                      "list [--items N,N,...] [--form display|group|yearmonth] [--sort ITEM[:up|:down]]... "
                      "[--format tsv|json]",
                      "1 巻を 1 行として、蔵書の順に、または項目の安定な並べ替え(表示の形)で表示します。"
                      "項目は項目番号か項目名 (Title、Author1 など) で指定します。");
    QCommandLineParser& p = cmd.parser();
    cmd.addOption({"items", "表示する項目(既定 0,1,2,5,6,13)。", "N,N,...", "0,1,2,5,6,13"});
    cmd.addOption({"form", "値の形: display (表示)、group (分類)、yearmonth (年月)。", "FORM", "display"});
    cmd.addOption({"sort", "項目で並べ替え。繰り返すとキーが増え、最初のものが最優先。", "ITEM[:up|:down]"});
    cmd.addOption({"format", "tsv (タブ区切り、改行は \\n) か json。", "FORMAT", "tsv"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!p.positionalArguments().isEmpty())
        return cmd.usageError(QStringLiteral("余分な引数があります: ") + p.positionalArguments().first());
    QList<int> items;
    if (!parseItemList(p.value("items"), items))
        return cmd.usageError("--items には 0～68 の項目番号か項目名をカンマ区切りで指定してください");
    ItemForm form;
    if (!parseForm(p.value("form"), form))
        return cmd.usageError("--form には display、group、yearmonth のどれかを指定してください");
    QList<SortSpec> sorts;
    for (const QString& s : p.values("sort")) {
        SortSpec spec;
        if (!parseSort(s, spec))
            return cmd.usageError("--sort には ITEM、ITEM:up、ITEM:down のどれかの形で指定してください");
        sorts.append(spec);
    }
    const QString format = p.value("format");
    if (format != u"tsv" && format != u"json")
        return cmd.usageError("--format には tsv か json を指定してください");

    Session session(options);
    if (!session.open())
        return kFailed;
    const RecordTable& table = session.store.table();
    // refs starts as 0, 1, 2 and so on, which is collection order when no --sort is given.
    std::vector<int> refs(table.size());
    for (size_t i = 0; i < refs.size(); ++i)
        refs[i] = int(i);
    // The least significant key first: the sort is stable.
    for (auto it = sorts.crbegin(); it != sorts.crend(); ++it)
        ItemSort(table, refs, it->item, it->direction);

    if (format == u"json") {
        QJsonArray rows;
        for (int ref : refs) {
            QJsonObject row;
            // The keys are item numbers as text. QJsonObject keeps its keys sorted as strings, so
            // "13" is printed before "2".
            for (int item : items)
                row.insert(QString::number(item), ItemText(table, item, ref, form));
            rows.append(row);
        }
        printOut(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented)));
        return kSuccess;
    }
    QString out;
    for (int ref : refs) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += u'\t';
            out += tsvValue(ItemText(table, items[i], ref, form));
        }
        out += u'\n';
        // The output is flushed every time it grows past about a million characters, so a large
        // collection is not held in one string.
        if (out.size() > (1 << 20)) {
            printOut(out);
            out.clear();
        }
    }
    printOut(out);
    return kSuccess;
}

}  // namespace quillery::cli
