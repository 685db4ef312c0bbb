#pragma once
// Grouping the volumes of a collection by one statistics item: per group the
// number of volumes and the sums of pages, list prices and purchase prices
// (both with tax).
//
// Groups are told apart by their exact value (letter case counts) and come
// in the order their first volume appears in the collection. With authors
// taken together and an author item chosen, each volume counts once more
// under its partner author, even when both authors are the same.

#include "collection/record.h"

#include <QString>
#include <vector>

namespace quillery {

struct StatisticsOptions {
    bool authorsTogether = false;  // "作者1・作者2区別なし"
    bool skipUnpurchased = false;  // "未購入は集計しない"
    bool skipUnread = false;       // "未読は集計しない"
    bool skipEmpty = false;        // "集計項目の空欄は表示しない"
    QString taxReckon = QStringLiteral("4-5");
};

struct StatisticsGroup {
    QString value;
    qint64 volumes = 0;
    qint64 pages = 0;
    qint64 listPrice = 0;
    qint64 purchasePrice = 0;
};

// The value a volume is grouped under for `item`: the grouping form, or for
// a year/month item the year and month of its date ("" when empty).
QString statisticsGroupValue(const TBase& record, int item);

// The groups of every volume of `table`; empty for an item that is not a
// statistics item.
std::vector<StatisticsGroup> groupVolumes(const RecordTable& table, int item, const StatisticsOptions& options);

}  // namespace quillery
