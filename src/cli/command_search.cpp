/*
 * Runs the search page's detailed search or code search over the whole collection and prints the
 * matching volumes in the search list's order, as TSV or JSON, with the count summary on standard
 * error. Every option is checked before the session opens: --items, --format, the date item and
 * range, and the --codes source. Then the store is loaded, a SearchIndex is built over its table,
 * and either runCodeSearch or runDetailedSearch picks the records. sortListRows orders them by the
 * data folder's find sort, and printRows writes the chosen items for each row.
 */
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
    // Splitting on '/' with value() fills any missing part with an empty string: "2020/4" gives y
    // "2020", m "4", d "", and an empty text leaves all three empty; four or more parts fail. The
    // parts themselves are not checked as numbers.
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
    // CRLF is replaced first so that it becomes one \n escape rather than two; lone CR and LF
    // follow, and tabs become spaces so they cannot shift the columns.
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\n"));
    value.replace(u'\t', u' ');
    return value;
}

// The code list from a file, or from standard input for "-".
bool readCodes(const QString& source, QString& text)
{
    // "-" reads all of standard input through a QFile opened on the stdin handle, and decodeText
    // turns the bytes into text.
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
    // A missing file gets its own message in place of whatever error readTextFile reported.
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
    // JSON output is an array with one object per row, keyed by the item number as a string, for
    // example {"0": ..., "13": ...}; an item repeated in --items ends up as one key, because
    // inserting the same key replaces the earlier value.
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
        // TSV output has no header line: each row gives the --items values in the order listed,
        // separated by tabs.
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
                      "検索ページと同じように蔵書全体を検索し、見つかった巻を検索一覧の順に表示します。件数の"
                      "行は標準エラーに出します。大文字と小文字は区別せず、半角と全角は区別します。--codes では"
                      "コードの一覧(1 行に 1 つ、ハイフン可)の巻を表示し、ほかの条件は使いません。--from に年"
                      "だけ(または年と月だけ)を指定すると、日付のその部分が一致する巻を探し、--to は使いません。");
    QCommandLineParser& p = cmd.parser();
    cmd.addOption({"title", "書名かその読みに含まれる文字。", "T"});
    cmd.addOption({"author", "著者かその読みに含まれる文字(空白は無視)。", "A"});
    cmd.addOption({"other-authors", "その他の著者からも著者の文字を探す。"});
    // Each name and caption pair becomes an option that takes the value X, with the caption
    // starting its description.
    const char* lists[][2] = {{"kindcd", "分類コード"},     {"kind", "分類"},     {"publication", "発行所"},
                              {"size", "サイズ"},           {"purchase", "購入/未購入"}, {"cabinet", "保管場所"},
                              {"read", "既読/未読"}};
    for (const auto& [name, caption] : lists)
        cmd.addOption({name, QString::fromUtf8(caption) + QStringLiteral("が X と等しい(大文字と小文字は区別しない)。"), "X"});
    cmd.addOption({"date", "日付の項目 (FirstY、EditionY、ScheduleY などか、その番号)。", "ITEM"});
    cmd.addOption({"from", "日付の範囲の始め。", "Y/M/D"});
    cmd.addOption({"to", "日付の範囲の終わり。", "Y/M/D"});
    cmd.addOption({"keywords", "空白で区切った言葉。どれも巻の文字の項目に含まれるもの。", "W W"});
    cmd.addOption({"or", "すべての条件ではなく、どれかの条件に合う巻を探す。"});
    cmd.addOption({"codes", "FILE のコードで検索する(- は標準入力から読む)。", "FILE|-"});
    // Both --items and --format have defaults, so value() returns them when the option is not
    // given.
    cmd.addOption({"items", "表示する項目(既定 0,1,2,5,6,13)。", "N,N,...", "0,1,2,5,6,13"});
    cmd.addOption({"format", "tsv (タブ区切り、改行は \\n) か json。", "FORMAT", "tsv"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!p.positionalArguments().isEmpty())
        return cmd.usageError(QStringLiteral("余分な引数があります: ") + p.positionalArguments().first());
    QList<int> items;
    if (!parseItemList(p.value("items"), items))
        return cmd.usageError("--items には 0～68 の項目番号か項目名をカンマ区切りで指定してください");
    const QString format = p.value("format");
    if (format != u"tsv" && format != u"json")
        return cmd.usageError("--format には tsv か json を指定してください");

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
    // --date must name a year item per isDateYearItem; --from or --to without --date is rejected.
    if (p.isSet("date")) {
        c.date.item = itemFromName(p.value("date"));
        if (!isDateYearItem(c.date.item))
            return cmd.usageError("--date には日付の年の項目を指定してください: FirstY、EditionY、ScheduleY、LendY、"
                                  "ReadStartY、ReadEndY、Date1Y～Date4Y かその番号");
    } else if (p.isSet("from") || p.isSet("to")) {
        return cmd.usageError("--from と --to には --date が必要です");
    }
    // Runs even when --from and --to are not given, leaving those date boxes empty.
    if (!parseDate(p.value("from"), c.date.startY, c.date.startM, c.date.startD)
        || !parseDate(p.value("to"), c.date.endY, c.date.endM, c.date.endD))
        return cmd.usageError("--from と --to には Y、Y/M、Y/M/D のどれかの形で指定してください");
    QString codes;
    // The code list is read before the session opens, so an unreadable source fails without
    // loading the collection.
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
    // With --codes, only the code lines decide the result and the detailed criteria in c are not
    // used.
    SearchResult result = byCodes ? runCodeSearch(index, memoLines(codes), money) : runDetailedSearch(index, c, money);
    const ItemListSettings listSettings =
        readItemListSettings(IniFile(DataFolderPaths::forFolder(session.folder.folder).itemListSettings));
    sortListRows(table, result.records, 0, listSettings.findSort);
    printRows(table, result.records, items, format == u"json");
    // The summary is trimmed and given a single newline; !byCodes is passed along with the count,
    // the sum and the item names.
    printErr(searchSummary(qsizetype(result.records.size()), result.sum, names, !byCodes).trimmed() + u'\n');
    // Finding no volumes still returns kSuccess.
    return kSuccess;
}

}  // namespace quillery::cli
