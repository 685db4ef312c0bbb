/*
 * Adds up prices with tax for the status bar. sumMoney walks the chosen rows on the table
 * directly. For the collection total, takeTotalsSnapshot copies only the counting volumes' price
 * and tax texts into one string with end offsets, and computeCollectionTotals later slices them
 * back and applies PriceWithTax. The panel functions caption these figures with the current item
 * names.
 */
#include "browse/totals.h"

#include "collection/item_numbers.h"

#include <vector>

namespace quillery {
namespace {

const QString kPurchased = QStringLiteral("購入");

}  // namespace

QString formatThousands(qint64 value)
{
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -value : value);
    // Commas go in from the right every three digits: for 1234567 they are inserted at 4, then at
    // 1, giving "1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

bool countsInTotals(const TBase& record, const MoneySettings& money)
{
    // With countAll off, only volumes whose purchase item reads exactly 購入 count.
    return money.countAll || record.text(Item::Purachase) == kPurchased;
}

qint64 sumMoney(const RecordTable& table, const std::vector<int>& rows, const MoneySettings& money)
{
    qint64 sum = 0;
    for (int row : rows) {
        if (row < 0 || size_t(row) >= table.size())
            continue;
        const TBase& r = table[size_t(row)];
        if (countsInTotals(r, money))
            sum += PriceWithTax(r.text(money.sumMoney), r.text(money.taxItem()), money.taxReckon);
    }
    return sum;
}

DetailTotalsText detailTotalsParts(const RecordTable& table, const std::vector<int>& rows, qint64 sum,
                                   const ItemNames& names)
{
    // The title shown is the last row's; a last row outside the table gives all-empty parts, as no
    // rows do.
    if (rows.empty() || rows.back() < 0 || size_t(rows.back()) >= table.size())
        return {};
    return {QStringLiteral("　【"), table[size_t(rows.back())].text(Item::Title).toString(),
            QStringLiteral("】　") + QString::number(rows.size()) + names.ItemDisplayName(u"MainSub", 2)
                + QStringLiteral("　") + formatThousands(sum) + names.ItemDisplayName(u"MainSub", 4)};
}

QString detailTotalsText(const RecordTable& table, const std::vector<int>& rows, qint64 sum, const ItemNames& names)
{
    return detailTotalsParts(table, rows, sum, names).whole();
}

TotalsSnapshot takeTotalsSnapshot(const RecordTable& table, const MoneySettings& money)
{
    TotalsSnapshot snapshot;
    snapshot.taxReckon = money.taxReckon;
    snapshot.volumes = qint64(table.size());
    // Two passes (the length first, so the text is allocated once); which
    // volumes count is decided once, in the first.
    qsizetype length = 0;
    size_t counted = 0;
    // Stored per volume so that the second pass repeats no purchase check.
    std::vector<char> counts(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const TBase& r = table[i];
        counts[i] = countsInTotals(r, money);
        if (counts[i]) {
            length += r.text(money.sumMoney).size() + r.text(money.taxItem()).size();
            ++counted;
        }
    }
    snapshot.texts.reserve(length);
    snapshot.ends.reserve(counted);
    for (size_t i = 0; i < table.size(); ++i) {
        if (!counts[i])
            continue;
        const TBase& r = table[i];
        snapshot.texts += r.text(money.sumMoney);
        const qsizetype priceEnd = snapshot.texts.size();
        snapshot.texts += r.text(money.taxItem());
        // For example, price "1000" and tax "10" appended to an empty text give ends (4, 6).
        snapshot.ends.emplace_back(priceEnd, snapshot.texts.size());
    }
    return snapshot;
}

CollectionTotals computeCollectionTotals(const TotalsSnapshot& snapshot)
{
    CollectionTotals totals;
    totals.volumes = snapshot.volumes;
    const QStringView texts = snapshot.texts;
    // Each price starts where the previous volume's tax ended, and the first starts at 0.
    qsizetype begin = 0;
    for (const auto& [priceEnd, taxEnd] : snapshot.ends) {
        totals.money += PriceWithTax(texts.sliced(begin, priceEnd - begin), texts.sliced(priceEnd, taxEnd - priceEnd),
                                     snapshot.taxReckon);
        begin = taxEnd;
    }
    return totals;
}

CaptionedFigure volumesPanelText(const CollectionTotals& totals, const ItemNames& names)
{
    // MainSub names 1 and 2 caption the volume panel and 3 and 4 the money panel; 2 and 4 are the
    // same units that detailTotalsParts uses.
    return {names.ItemDisplayName(u"MainSub", 1) + QStringLiteral(" ： "),
            QString::number(totals.volumes) + names.ItemDisplayName(u"MainSub", 2)};
}

CaptionedFigure moneyPanelText(const CollectionTotals& totals, const ItemNames& names)
{
    return {names.ItemDisplayName(u"MainSub", 3) + QStringLiteral(" ： "),
            formatThousands(totals.money) + names.ItemDisplayName(u"MainSub", 4)};
}

}  // namespace quillery
