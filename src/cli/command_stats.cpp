/*
 * Implements the stats command. It groups the collection's volumes by one item and prints, for
 * each group, the volume count and the totals of pages, list price and purchase price. runStats
 * first checks the item, the optional --sort column and the format. It then opens the session and
 * reads the tax setting from the program settings, passes it with the skip flags to groupVolumes,
 * and sorts the groups. parseSort turns the --sort text into the signed value that
 * sortStatisticsGroups takes. groupJson writes one group under the same names that kColumnNames
 * lists.
 */
#include "browse/price_with_tax.h"
#include "command_parser.h"
#include "commands.h"
#include "stats/statistics_grouping.h"
#include "stats/statistics_items.h"
#include "stats/statistics_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillery::cli {
namespace {

// A name's position here is its column number for --sort, so "pages" and "2" choose the same
// column; the JSON keys in groupJson use these same names.
const char* const kColumnNames[kStatisticsColumns] = {"value", "volumes", "pages", "price", "purchase"};

// "COLUMN[:down]" as a sort state; COLUMN is 0 to 4 or a column name.
bool parseSort(const QString& text, int& sort)
{
    const QStringList parts = text.split(u':');
    // Any suffix other than "up" or "down" is refused, as is more than one colon; ":up" is
    // accepted even though the usage shows only ":down".
    if (parts.size() > 2 || (parts.size() == 2 && parts[1] != u"down" && parts[1] != u"up"))
        return false;
    int column = -1;
    for (int c = 0; c < kStatisticsColumns; ++c)
        if (parts[0] == QLatin1String(kColumnNames[c]) || parts[0] == QString::number(c))
            column = c;
    if (column < 0)
        return false;
    // The column is stored one-based and signed, which leaves 0 for no sort: "pages:down" gives
    // -(2+1) = -3, and "price" or "3" gives 4.
    sort = parts.size() == 2 && parts[1] == u"down" ? -(column + 1) : column + 1;
    return true;
}

QJsonObject groupJson(const StatisticsGroup& g)
{
    return {{"value", g.value},
            {"volumes", g.volumes},
            {"pages", g.pages},
            {"price", g.listPrice},
            {"purchase", g.purchasePrice}};
}

}  // namespace

int runStats(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("stats",
                      "stats ITEM [--authors-together] [--skip-unpurchased] [--skip-unread] [--skip-empty] "
                      "[--sort COLUMN[:down]] [--format csv|json]",
                      "1 つの項目で巻をまとめ、まとまりごとに巻数と、ページ数・定価・購入価格(税込)の合計を"
                      "集計ウィンドウと同じように表示します。ITEM は項目番号か項目名で、日付の月の項目 "
                      "(FirstM、27 など) では年月でまとめます。COLUMN は 0～4 か value、volumes、pages、price、"
                      "purchase です。");
    QCommandLineParser& p = cmd.parser();
    cmd.addPositionalArgument("ITEM", "まとめる項目。");
    cmd.addOption({"authors-together", "著者 1 と著者 2 を合わせて数える(著者の項目だけ)。"});
    cmd.addOption({"skip-unpurchased", "未購入の巻を除く。"});
    cmd.addOption({"skip-unread", "未読の巻を除く。"});
    cmd.addOption({"skip-empty", "値が空の巻を除く。"});
    cmd.addOption({"sort", "列で並べ替え(昇順、:down で降順)。", "COLUMN[:down]"});
    cmd.addOption({"format", "csv (集計ウィンドウが保存する行) か json。", "FORMAT", "csv"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = p.positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError(positional.isEmpty() ? QStringLiteral("ITEM を指定してください") : QStringLiteral("余分な引数があります: ") + positional[1]);
    const int item = itemFromName(positional[0]);
    if (!isStatisticsItem(item))
        return cmd.usageError(QStringLiteral("集計できる項目ではありません: ") + positional[0]);
    // This stays 0 when --sort is absent and is passed to sortStatisticsGroups unchanged.
    int sort = 0;
    if (p.isSet("sort") && !parseSort(p.value("sort"), sort))
        return cmd.usageError("--sort には 0～4 の列(またはその名前)を指定してください。後ろに :down を付けられます");
    const QString format = p.value("format");
    if (format != u"csv" && format != u"json")
        return cmd.usageError("--format には csv か json を指定してください");

    Session session(options);
    if (!session.open())
        return kFailed;
    ItemNames names;
    names.LoadItemNames(DataFolderPaths::forFolder(session.folder.folder).itemNames);
    StatisticsOptions grouping;
    grouping.authorsTogether = p.isSet("authors-together");
    grouping.skipUnpurchased = p.isSet("skip-unpurchased");
    grouping.skipUnread = p.isSet("skip-unread");
    grouping.skipEmpty = p.isSet("skip-empty");
    // The tax reckoning comes from the program settings, not the data folder, and controls how the
    // tax-included price totals are worked out.
    grouping.taxReckon = readMoneySettings(IniFile(session.paths.programSettings)).taxReckon;
    std::vector<StatisticsGroup> groups = groupVolumes(session.store.table(), item, grouping);
    sortStatisticsGroups(groups, sort);

    if (format == u"json") {
        QJsonArray rows;
        for (const StatisticsGroup& g : groups)
            rows.append(groupJson(g));
        // The caption comes from the item names loaded from the data folder, so a renamed item
        // shows its own name here.
        const QJsonObject out{{"item", item}, {"caption", statisticsItemCaption(names, item)}, {"groups", rows}};
        printOut(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Indented)));
        return kSuccess;
    }
    // The five flags ask for every column, giving the same rows the statistics window saves. Its
    // CRLF line ends become LF for terminal output.
    QString text = statisticsFileText(groups, {true, true, true, true, true}, names);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    printOut(text);
    return kSuccess;
}

}  // namespace quillery::cli
