#pragma once
// The totals of the status bar: the detail totals of the detail rows (sixth
// panel) and the collection totals (second and third panels).
//
// The collection totals run off the main thread. The main thread takes a
// TotalsSnapshot (the money, tax and purchase items of every volume, copied),
// then a worker runs the pure computeCollectionTotals on it, e.g.
//   auto snap = takeTotalsSnapshot(store.table(), money);
//   QtConcurrent::run([snap] { return computeCollectionTotals(snap); });
// and the main thread formats the panels from the result.

#include "browse/captioned_figure.h"
#include "browse/price_with_tax.h"
#include "collection/item_names.h"
#include "collection/record.h"

#include <QString>
#include <utility>
#include <vector>

namespace quillery {

// "#,##0": thousands separated by commas.
QString formatThousands(qint64 value);

// Whether a volume counts in the money sums under the settings.
bool countsInTotals(const TBase& record, const MoneySettings& money);
// The sum of the price with tax of `rows` that count.
qint64 sumMoney(const RecordTable& table, const std::vector<int>& rows, const MoneySettings& money);

// The detail totals in three parts, so that a narrow panel can cut the
// title and keep the figures: "　【", the title of the last row, and "】　" +
// rows + volume unit + "　" + sum + money unit. All empty when there are no
// rows.
struct DetailTotalsText {
    QString lead;
    QString title;
    QString figures;
    QString whole() const { return lead + title + figures; }
};
DetailTotalsText detailTotalsParts(const RecordTable& table, const std::vector<int>& rows, qint64 sum,
                                   const ItemNames& names);
// The whole text of the parts.
QString detailTotalsText(const RecordTable& table, const std::vector<int>& rows, qint64 sum,
                         const ItemNames& names);

// The price and tax texts of the volumes that count, one after the other in
// one text: a million volumes make one allocation here, not two million.
struct TotalsSnapshot {
    qint64 volumes = 0;
    QString texts;
    // Per counted volume, where its price text and its tax text end in texts.
    std::vector<std::pair<qsizetype, qsizetype>> ends;
    QString taxReckon;
};

// On the main thread: what the worker needs, copied.
TotalsSnapshot takeTotalsSnapshot(const RecordTable& table, const MoneySettings& money);

struct CollectionTotals {
    qint64 volumes = 0;
    qint64 money = 0;
};

// Pure: safe on any thread.
CollectionTotals computeCollectionTotals(const TotalsSnapshot& snapshot);

// "総冊数 ： " and volumes + "冊", "総金額 ： " and money + "円" (with the
// current names).
CaptionedFigure volumesPanelText(const CollectionTotals& totals, const ItemNames& names);
CaptionedFigure moneyPanelText(const CollectionTotals& totals, const ItemNames& names);

}  // namespace quillery
