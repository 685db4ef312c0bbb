#include "search/date_criterion.h"

#include "collection/dates.h"
#include "collection/item_numbers.h"

#include <optional>

namespace quillery {
namespace {

std::optional<int> number(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A bound counts only when its three parts form a date that exists.
int boundKey(const QString& y, const QString& m, const QString& d)
{
    if (!IsValidDate(y, m, d))
        return 0;
    return *number(y) * 10000 + *number(m) * 100 + *number(d);
}

// A stored date as yyyymmdd: a missing month or day ("**", or nothing as a
// date typed with its year alone is kept) counts as the first possible one.
std::optional<int> valueKey(QStringView value)
{
    const QString text = DateForCompare(value);
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3 || parts[0].size() != 4)
        return std::nullopt;
    const std::optional<int> y = number(parts[0]);
    const std::optional<int> m = parts[1].isEmpty() ? 1 : number(parts[1]);
    const std::optional<int> d = parts[2].isEmpty() ? 1 : number(parts[2]);
    if (!y || !m || !d)
        return std::nullopt;
    return *y * 10000 + *m * 100 + *d;
}

// A month or day typed with one digit means the same as its stored two.
QString twoDigits(const QString& part)
{
    return part.size() == 1 ? QLatin1Char('0') + part : part;
}

}  // namespace

DateMatcher::DateMatcher(const DateCriterion& c)
{
    if (!isDateYearItem(c.item))
        return;
    item_ = c.item;
    const int filled = int(!c.startY.isEmpty()) + int(!c.startM.isEmpty()) + int(!c.startD.isEmpty());
    byParts_ = filled > 0 && filled < 3;
    if (byParts_) {
        partY_ = c.startY;
        partM_ = twoDigits(c.startM);
        partD_ = twoDigits(c.startD);
        return;
    }
    lower_ = boundKey(c.startY, c.startM, c.startD);
    upper_ = boundKey(c.endY, c.endM, c.endD);
}

bool DateMatcher::matches(QStringView value) const
{
    if (byParts_) {
        return (partY_.isEmpty() || value.mid(0, 4) == partY_) && (partM_.isEmpty() || value.mid(5, 2) == partM_)
            && (partD_.isEmpty() || value.mid(8, 2) == partD_);
    }
    if (value.isEmpty())
        return false;
    if (lower_ == 0 && upper_ == 0)
        return true;
    const std::optional<int> key = valueKey(value);
    if (!key)
        return false;
    return (lower_ == 0 || *key >= lower_) && (upper_ == 0 || *key <= upper_);
}

}  // namespace quillery
