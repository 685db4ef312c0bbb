/*
 * Turns grouped statistics into the table the window shows and the file it saves: sorting by a
 * signed sort state, column captions, cell texts and the comma-separated file text.
 * sortStatisticsGroups reorders the groups in place by computing an index order first and then
 * moving the groups. statisticsFileText reuses the cell texts, so the file shows exactly what the
 * cells show, with hidden columns 1 to 4 left out.
 */
#include "stats/statistics_table.h"

#include "browse/totals.h"
#include "collection/comma_text.h"
#include "collection/text_collation.h"

#include <algorithm>
#include <numeric>

namespace quillery {
namespace {

// The number behind columns 1 to 4; column 0 is text and sorts by collation key instead.
qint64 numberOf(const StatisticsGroup& g, int column)
{
    switch (column) {
    case 1: return g.volumes;
    case 2: return g.pages;
    case 3: return g.listPrice;
    case 4: return g.purchasePrice;
    default: return 0;
    }
}

// The stable order of `groups` under `less`, reversed for a descending sort
// without disturbing the order of equal rows.
template <typename Less>
std::vector<size_t> sortedOrder(size_t n, bool ascending, Less less)
{
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // Descending compares with the arguments swapped instead of reversing the ascending order, so
    // rows that tie keep their table order either way.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(b, a); });
    return order;
}

// Fields holding a comma or a double quote are quoted as well, so that a
// sum shown as "1,234円" stays one field for whoever reads the file.
void appendField(QString& line, QStringView field)
{
    // An embedded quote is doubled: a"b is written as "a""b".
    if (field.contains(u',') || field.contains(u'"')) {
        line += u'"';
        for (QChar c : field) {
            if (c == u'"')
                line += u'"';
            line += c;
        }
        line += u'"';
        return;
    }
    appendCommaTextField(line, field);
}

}  // namespace

// For example sort 3 (column 2 ascending): a click on column 2 gives -3, a click on column 0 gives
// 1, and a click on column 2 at -3 gives 3 again.
int clickStatisticsSort(int sort, int column) { return std::abs(sort) == column + 1 ? -sort : column + 1; }

void sortStatisticsGroups(std::vector<StatisticsGroup>& groups, int sort)
{
    // Sort 0 gives column -1 and leaves the groups as they are.
    const int column = std::abs(sort) - 1;
    if (column < 0 || column >= kStatisticsColumns)
        return;
    std::vector<size_t> order;
    if (column == 0) {
        // Collation keys are built once per group rather than on every comparison.
        std::vector<QByteArray> keys;
        keys.reserve(groups.size());
        for (const StatisticsGroup& g : groups)
            keys.push_back(collationKey(g.value));
        order = sortedOrder(groups.size(), sort > 0, [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    } else {
        order = sortedOrder(groups.size(), sort > 0,
                            [&](size_t a, size_t b) { return numberOf(groups[a], column) < numberOf(groups[b], column); });
    }
    std::vector<StatisticsGroup> sorted;
    sorted.reserve(groups.size());
    for (size_t i : order)
        sorted.push_back(std::move(groups[i]));
    groups = std::move(sorted);
}

QStringList statisticsColumnCaptions(const ItemNames& names)
{
    return {QStringLiteral("集計項目"), names.ItemDisplayName(u"MainSub", 1), names.itemCaption(Item::Page),
            names.itemCaption(Item::Price), names.itemCaption(Item::PurchasePrice)};
}

StatisticsUnits StatisticsUnits::from(const ItemNames& names)
{
    return {names.ItemDisplayName(u"MainSub", 2), names.ItemDisplayName(u"DetailsSub", 3),
            names.ItemDisplayName(u"DetailsSub", 1)};
}

QString statisticsCellText(const StatisticsGroup& g, int column, const StatisticsUnits& units)
{
    switch (column) {
    case 0: return g.value;
    // The volume count has no thousands separator; the sums do.
    case 1: return QString::number(g.volumes) + units.volume;
    case 2: return formatThousands(g.pages) + units.page;
    case 3: return formatThousands(g.listPrice) + units.currency;
    case 4: return formatThousands(g.purchasePrice) + units.currency;
    default: return {};
    }
}

QString statisticsFileText(const std::vector<StatisticsGroup>& groups, const StatisticsColumnsShown& shown,
                           const ItemNames& names)
{
    const QStringList captions = statisticsColumnCaptions(names);
    const StatisticsUnits units = StatisticsUnits::from(names);
    QString text;
    auto appendLine = [&](auto cellOf) {
        QString line;
        bool first = true;
        for (int c = 0; c < kStatisticsColumns; ++c) {
            // Column 0 is written whatever shown[0] holds.
            if (c > 0 && !shown[size_t(c)])
                continue;
            if (!first)
                line += u',';
            first = false;
            appendField(line, cellOf(c));
        }
        text += line;
        text += QStringLiteral("\r\n");
    };
    // The header goes through the same quoting as the rows.
    appendLine([&](int c) { return captions[c]; });
    for (const StatisticsGroup& g : groups)
        appendLine([&](int c) { return statisticsCellText(g, c, units); });
    return text;
}

}  // namespace quillery
