#include "browse/column_sort.h"
#include "browse/item_list_settings.h"
#include "browse/price_with_tax.h"
#include "collection/item_text.h"
#include "command_parser.h"
#include "commands.h"
#include "io/file_error.h"
#include "io/text_codec.h"
#include "io/text_file.h"
#include "search/detailed_search.h"
#include "search/search_form.h"
#include "search/search_text.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace quillery::cli {
namespace {

// "Y", "Y/M" or "Y/M/D" into the three date boxes.
bool parseDate(const QString& text, QString& y, QString& m, QString& d)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() > 3)
        return false;
    y = parts.value(0);
    m = parts.value(1);
    d = parts.value(2);
    return true;
}

QString tsvValue(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\n"));
    value.replace(u'\t', u' ');
    return value;
}

// The code list from a file, or from standard input for "-".
bool readCodes(const QString& source, QString& text)
{
    if (source == u"-") {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return false;
        text = decodeText(in.readAll());
        return true;
    }
    bool exists = false;
    QString error;
    text = readTextFile(source, &exists, &error);
    if (!exists)
        error = QStringLiteral("ファイルが見つかりません。");
    if (!error.isEmpty()) {
        printErr(fileFailureMessage(QStringLiteral("コードの一覧を読み込めませんでした。"), source, error));
        return false;
    }
    return true;
}

void printRows(const RecordTable& table, const std::vector<int>& rows, const QList<int>& items, bool json)
{
    if (json) {
        QJsonArray out;
        for (int row : rows) {
            QJsonObject object;
            for (int item : items)
                object.insert(QString::number(item), ItemText(table, item, row, ItemForm::Display));
            out.append(object);
        }
        printOut(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Indented)));
        return;
    }
    QString out;
    for (int row : rows) {
        for (qsizetype i = 0; i < items.size(); ++i)
            out += (i > 0 ? QStringLiteral("\t") : QString()) + tsvValue(ItemText(table, items[i], row, ItemForm::Display));
        out += u'\n';
    }
    printOut(out);
}

}  // namespace

int runSearch(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("search",
                      "search [--title T] [--author A] [--other-authors] [--kindcd X] [--kind X] "
                      "[--publication X] [--size X] [--purchase X] [--cabinet X] [--read X] "
                      "[--date ITEM [--from Y/M/D] [--to Y/M/D]] [--keywords \"W W\"] [--or] "
                      "[--codes FILE|-] [--items N,N,...] [--format tsv|json]",
                      "Searches the whole collection as the search page does and prints the volumes found in "
                      "the find list's order; the summary line goes to standard error. Letter case never "
                      "matters, half-width and full-width letters differ. With --codes the volumes of a list "
                      "of codes (one a line, hyphens allowed) are listed instead; the other criteria are then "
                      "not used. --from with a year alone (or year and month) matches those parts of the "
                      "date and ignores --to.");
    QCommandLineParser& p = cmd.parser();
    p.addOption({"title", "Text in the title or its reading.", "T"});
    p.addOption({"author", "Text in the authors or their readings, blanks ignored.", "A"});
    p.addOption({"other-authors", "Look for the author text in the other authors too."});
    const char* lists[][2] = {{"kindcd", "Classification code"}, {"kind", "Classification"},
                              {"publication", "Publisher"},      {"size", "Size"},
                              {"purchase", "Purchase state"},    {"cabinet", "Storage place"},
                              {"read", "Read state"}};
    for (const auto& [name, caption] : lists)
        p.addOption({name, QString::fromLatin1(caption) + " equal to X (letter case aside).", "X"});
    p.addOption({"date", "The date item (FirstY, EditionY, ScheduleY, ... or its number).", "ITEM"});
    p.addOption({"from", "Start of the date range.", "Y/M/D"});
    p.addOption({"to", "End of the date range.", "Y/M/D"});
    p.addOption({"keywords", "Words separated by blanks, each in the volume's text fields.", "W W"});
    p.addOption({"or", "Find the volumes that meet any criterion instead of all."});
    p.addOption({"codes", "Search by the codes in FILE (- reads standard input).", "FILE|-"});
    p.addOption({"items", "The items to print (default 0,1,2,5,6,13).", "N,N,...", "0,1,2,5,6,13"});
    p.addOption({"format", "tsv (TAB-separated, line breaks as \\n) or json.", "FORMAT", "tsv"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!p.positionalArguments().isEmpty())
        return cmd.usageError("unexpected argument " + p.positionalArguments().first());
    QList<int> items;
    if (!parseItemList(p.value("items"), items))
        return cmd.usageError("--items takes item numbers 0 to 68 or field names, separated by commas");
    const QString format = p.value("format");
    if (format != u"tsv" && format != u"json")
        return cmd.usageError("--format takes tsv or json");

    DetailedCriteria c;
    c.title = p.value("title");
    c.author = p.value("author");
    c.otherAuthors = p.isSet("other-authors");
    c.kindCD = p.value("kindcd");
    c.kind = p.value("kind");
    c.publication = p.value("publication");
    c.size = p.value("size");
    c.purchase = p.value("purchase");
    c.cabinet = p.value("cabinet");
    c.read = p.value("read");
    c.keywords = p.value("keywords");
    c.orMode = p.isSet("or");
    if (p.isSet("date")) {
        c.date.item = itemFromName(p.value("date"));
        if (!isDateYearItem(c.date.item))
            return cmd.usageError("--date takes the year item of a date: FirstY, EditionY, ScheduleY, LendY, "
                                  "ReadStartY, ReadEndY, Date1Y to Date4Y or their numbers");
    } else if (p.isSet("from") || p.isSet("to")) {
        return cmd.usageError("--from and --to need --date");
    }
    if (!parseDate(p.value("from"), c.date.startY, c.date.startM, c.date.startD)
        || !parseDate(p.value("to"), c.date.endY, c.date.endM, c.date.endD))
        return cmd.usageError("--from and --to take Y, Y/M or Y/M/D");
    QString codes;
    if (p.isSet("codes") && !readCodes(p.value("codes"), codes))
        return kFailed;

    Session session(options);
    if (!session.open())
        return kFailed;
    ItemNames names;
    names.LoadItemNames(DataFolderPaths::forFolder(session.folder.folder).itemNames);
    const MoneySettings money = readMoneySettings(IniFile(session.paths.programSettings));
    const RecordTable& table = session.store.table();
    const SearchIndex index(table);
    const bool byCodes = p.isSet("codes");
    SearchResult result = byCodes ? runCodeSearch(index, memoLines(codes), money) : runDetailedSearch(index, c, money);
    const ItemListSettings listSettings =
        readItemListSettings(IniFile(DataFolderPaths::forFolder(session.folder.folder).itemListSettings));
    sortListRows(table, result.records, 0, listSettings.findSort);
    printRows(table, result.records, items, format == u"json");
    printErr(searchSummary(qsizetype(result.records.size()), result.sum, names, !byCodes).trimmed() + u'\n');
    return kSuccess;
}

}  // namespace quillery::cli
