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

const char* const kColumnNames[kStatisticsColumns] = {"value", "volumes", "pages", "price", "purchase"};

// "COLUMN[:down]" as a sort state; COLUMN is 0 to 4 or a column name.
bool parseSort(const QString& text, int& sort)
{
    const QStringList parts = text.split(u':');
    if (parts.size() > 2 || (parts.size() == 2 && parts[1] != u"down" && parts[1] != u"up"))
        return false;
    int column = -1;
    for (int c = 0; c < kStatisticsColumns; ++c)
        if (parts[0] == QLatin1String(kColumnNames[c]) || parts[0] == QString::number(c))
            column = c;
    if (column < 0)
        return false;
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
                      "Groups the volumes by one item and prints per group the number of volumes and the sums "
                      "of pages, list prices and purchase prices (with tax), as the statistics window shows "
                      "them. ITEM is an item number or field name; a date's month item (FirstM, 27, ...) "
                      "groups by year and month. COLUMN is 0 to 4 or value, volumes, pages, price, purchase.");
    QCommandLineParser& p = cmd.parser();
    p.addPositionalArgument("ITEM", "The item to group by.");
    p.addOption({"authors-together", "Count authors 1 and 2 together (author items only)."});
    p.addOption({"skip-unpurchased", "Leave out volumes marked 未購入."});
    p.addOption({"skip-unread", "Leave out volumes marked 未読."});
    p.addOption({"skip-empty", "Leave out volumes whose value is empty."});
    p.addOption({"sort", "Sort by a column, ascending or with :down descending.", "COLUMN[:down]"});
    p.addOption({"format", "csv (the lines the window saves) or json.", "FORMAT", "csv"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList positional = p.positionalArguments();
    if (positional.size() != 1)
        return cmd.usageError(positional.isEmpty() ? "ITEM is missing" : "unexpected argument " + positional[1]);
    const int item = itemFromName(positional[0]);
    if (!isStatisticsItem(item))
        return cmd.usageError(positional[0] + " is not an item the statistics group by");
    int sort = 0;
    if (p.isSet("sort") && !parseSort(p.value("sort"), sort))
        return cmd.usageError("--sort takes a column 0 to 4 (or its name), optionally followed by :down");
    const QString format = p.value("format");
    if (format != u"csv" && format != u"json")
        return cmd.usageError("--format takes csv or json");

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
    grouping.taxReckon = readMoneySettings(IniFile(session.paths.programSettings)).taxReckon;
    std::vector<StatisticsGroup> groups = groupVolumes(session.store.table(), item, grouping);
    sortStatisticsGroups(groups, sort);

    if (format == u"json") {
        QJsonArray rows;
        for (const StatisticsGroup& g : groups)
            rows.append(groupJson(g));
        const QJsonObject out{{"item", item}, {"caption", statisticsItemCaption(names, item)}, {"groups", rows}};
        printOut(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Indented)));
        return kSuccess;
    }
    QString text = statisticsFileText(groups, {true, true, true, true, true}, names);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    printOut(text);
    return kSuccess;
}

}  // namespace quillery::cli
