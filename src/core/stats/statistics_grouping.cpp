#include "stats/statistics_grouping.h"

#include "browse/item_sort.h"
#include "browse/price_with_tax.h"
#include "collection/item_text.h"
#include "stats/statistics_items.h"

#include <QHash>
#include <optional>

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

// The value a volume is grouped under, as statisticsGroupValue gives it,
// read without a string per volume: a view into the record's text, or into
// a buffer reused from one volume to the next.
class GroupValueReader {
public:
    explicit GroupValueReader(int item) : item_(item), grouping_(item) {}

    GroupingKeyReader::Key of(const TBase& record)
    {
        if (!isYearMonthStatisticsItem(item_))
            return grouping_.of(record);
        // The year and month of the date item before it, "" when both are empty.
        const QStringView year = record.text(item_ - 1);
        const QStringView month = record.text(item_);
        if (year.isEmpty() && month.isEmpty())
            return {QStringView(), true};
        yearMonth_.resize(0);
        yearMonth_.append(year).append(u'/').append(month);
        return {yearMonth_, false};
    }

private:
    int item_;
    GroupingKeyReader grouping_;
    QString yearMonth_;
};

// Groups in order of first appearance, found through a hash of their values
// so that a collection with many distinct values stays linear. The hash
// holds views: into the records, or into the group's own value.
class GroupCollector {
public:
    void add(const GroupingKeyReader::Key& value, const Amounts& a)
    {
        auto it = index_.constFind(value.text);
        if (it == index_.cend()) {
            groups_.push_back({value.text.toString(), 0, 0, 0, 0});
            // A group's value keeps its characters where they are when the group moves.
            const QStringView key = value.inRecord ? value.text : QStringView(groups_.back().value);
            it = index_.insert(key, qsizetype(groups_.size()) - 1);
        }
        StatisticsGroup& g = groups_[size_t(*it)];
        ++g.volumes;
        g.pages += a.pages;
        g.listPrice += a.listPrice;
        g.purchasePrice += a.purchasePrice;
    }

    std::vector<StatisticsGroup> take() { return std::move(groups_); }

private:
    QHash<QStringView, qsizetype> index_;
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
    GroupValueReader itemValue(item);
    std::optional<GroupValueReader> partnerValue;
    if (partner >= 0)
        partnerValue.emplace(partner);
    auto count = [&](const GroupingKeyReader::Key& value, const Amounts& a) {
        if (options.skipEmpty && value.text.isEmpty())
            return;
        groups.add(value, a);
    };
    for (const TBase& record : table) {
        if (leftOut(record, options))
            continue;
        const Amounts a = amountsOf(record, options.taxReckon);
        count(itemValue.of(record), a);
        if (partnerValue)
            count(partnerValue->of(record), a);
    }
    return groups.take();
}

}  // namespace quillery
