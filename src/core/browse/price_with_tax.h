#pragma once
// Money in the totals and the statistics: the price with tax of a price text
// and a tax text under a rounding rule, and the money options of the program-
// wide Setting.ini (SumMoneySet SumMoney and Purchase, TaxReckonSet TaxReckon).
//
// The rule: a price that is not an integer counts 0. A tax text shorter than
// three characters is all rate; otherwise its first two characters are the
// prefix and the third alone the rate. With prefix "税抜" or none and a rate
// other than "0", the multiplier is the number "1.0" + rate (so "税抜10"
// taxes at 1 percent, and "10" alone gives 1.010); the exact product is
// rounded by the rule: "4-5" adds 0.5, "-" adds nothing, "1-9" adds 0.9, then
// the fraction is dropped toward zero; any other rule leaves the price
// untaxed. "税込", other prefixes, rate "0" and a rate that is not made of
// digits leave the price as it is.

#include "settings/ini_file.h"

#include <QString>
#include <QStringView>

namespace quillery {

inline QString taxRoundHalfUp() { return QStringLiteral("4-5"); }
inline QString taxRoundDown() { return QStringLiteral("-"); }
inline QString taxRoundUp() { return QStringLiteral("1-9"); }

qint64 PriceWithTax(QStringView price, QStringView tax, QStringView taxReckon);

struct MoneySettings {
    int sumMoney = 22;         // money item: 22 list price, 24 purchase price
    bool countAll = false;     // Purchase: every volume, not only item 21 == "購入"
    QString taxReckon = QStringLiteral("4-5");

    int taxItem() const { return sumMoney + 1; }
};

MoneySettings readMoneySettings(const IniFile& programSettings);
void writeMoneySettings(IniFile& programSettings, const MoneySettings& settings);

}  // namespace quillery
