#include "browse/price_with_tax.h"

#include "browse/item_sort.h"

namespace quillery {
namespace {

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

qint64 powerOfTen(qsizetype exponent)
{
    qint64 p = 1;
    for (qsizetype i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

}  // namespace

qint64 PriceWithTax(QStringView price, QStringView tax, QStringView taxReckon)
{
    qint64 a = 0;
    if (!parseSortInteger(price, a))
        return 0;
    const QStringView prefix = tax.size() < 3 ? QStringView() : tax.first(2);
    const QStringView rate = tax.size() < 3 ? tax : tax.sliced(2, 1);
    if (!(prefix.isEmpty() || prefix == u"税抜") || rate == u"0")
        return a;
    // A rate that is not made of digits forms no multiplier: the price counts untaxed.
    if (!allDigits(rate))
        return a;
    // The multiplier "1.0" + rate, exactly: x = a * (scale + rate) / scale
    // with scale = 10^(digits of the rate + 1).
    const qint64 scale = powerOfTen(rate.size() + 1);
    const qint64 scaledX = a * (scale + (rate.isEmpty() ? 0 : rate.toLongLong()));
    qint64 added = 0;
    if (taxReckon == u"4-5")
        added = scale / 2;
    else if (taxReckon == u"1-9")
        added = scale * 9 / 10;
    else if (taxReckon != u"-")
        return a;
    // Integer division drops the fraction toward zero, as the rule says.
    return (scaledX + added) / scale;
}

MoneySettings readMoneySettings(const IniFile& programSettings)
{
    MoneySettings s;
    const int item = programSettings.readInteger(u"SumMoneySet", u"SumMoney", s.sumMoney);
    // Only the list price and the purchase price can be summed; the dialog
    // shows any other stored item as the purchase price.
    s.sumMoney = item == 22 ? 22 : 24;
    s.countAll = programSettings.readBool(u"SumMoneySet", u"Purchase", s.countAll);
    s.taxReckon = programSettings.readString(u"TaxReckonSet", u"TaxReckon", s.taxReckon);
    return s;
}

void writeMoneySettings(IniFile& programSettings, const MoneySettings& s)
{
    programSettings.writeInteger(u"SumMoneySet", u"SumMoney", s.sumMoney);
    programSettings.writeBool(u"SumMoneySet", u"Purchase", s.countAll);
    programSettings.writeString(u"TaxReckonSet", u"TaxReckon", s.taxReckon);
}

}  // namespace quillery
