#include "stats/statistics_grouping.h"

#include "browse/item_sort.h"
#include "browse/price_with_tax.h"
#include "collection/item_text.h"
#include "stats/statistics_items.h"

#include <QHash>

namespace quillery {
namespace {

struct Amounts {
    qint64 pages = 0;
    qint64 listPrice = 0;
    qint64 purchasePrice = 0;
};

Amounts amountsOf(const TBase& record, const QString& taxReckon)
{
    Amounts a;
    if (!parseSortInteger(record.text(Item::Page), a.pages))
        a.pages = 0;
    a.listPrice = PriceWithTax(record.text(Item::Price), record.text(Item::Tax1), taxReckon);
    a.purchasePrice = PriceWithTax(record.text(Item::PurchasePrice), record.text(Item::Tax2), taxReckon);
    return a;
}

bool leftOut(const TBase& record, const StatisticsOptions& options)
{
    return (options.skipUnpurchased && record.text(Item::Purachase) == u"未購入")
        || (options.skipUnread && record.text(Item::Read) == u"未読");
}

// Groups in order of first appearance, found through a hash of their values
// so that a collection with many distinct values stays linear.
class GroupCollector {
public:
    void add(QString value, const Amounts& a)
    {
        auto it = index_.constFind(value);
        if (it == index_.cend()) {
            it = index_.insert(value, groups_.size());
            groups_.push_back({std::move(value), 0, 0, 0, 0});
        }
        StatisticsGroup& g = groups_[size_t(*it)];
        ++g.volumes;
        g.pages += a.pages;
        g.listPrice += a.listPrice;
        g.purchasePrice += a.purchasePrice;
    }

    std::vector<StatisticsGroup> take() { return std::move(groups_); }

private:
    QHash<QString, qsizetype> index_;
    std::vector<StatisticsGroup> groups_;
};

}  // namespace

QString statisticsGroupValue(const TBase& record, int item)
{
    if (isYearMonthStatisticsItem(item))
        return ItemText(record, item - 1, ItemForm::YearMonth);
    return ItemText(record, item, ItemForm::Grouping);
}

std::vector<StatisticsGroup> groupVolumes(const RecordTable& table, int item, const StatisticsOptions& options)
{
    if (!isStatisticsItem(item))
        return {};
    const int partner = options.authorsTogether ? partnerAuthorItem(item) : -1;
    GroupCollector groups;
    auto count = [&](const TBase& record, int by, const Amounts& a) {
        QString value = statisticsGroupValue(record, by);
        if (options.skipEmpty && value.isEmpty())
            return;
        groups.add(std::move(value), a);
    };
    for (const TBase& record : table) {
        if (leftOut(record, options))
            continue;
        const Amounts a = amountsOf(record, options.taxReckon);
        count(record, item, a);
        if (partner >= 0)
            count(record, partner, a);
    }
    return groups.take();
}

}  // namespace quillery
