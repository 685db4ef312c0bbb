#pragma once
// The date criterion of the detailed search, in its three cases: no start
// date or a whole one (the value must exist and lie within the bounds that
// form real dates), or a start date given in part (the given parts must
// match the value's parts, and the end is not used).

#include "search/detailed_search.h"

#include <QStringView>

namespace quillery {

class DateMatcher {
public:
    explicit DateMatcher(const DateCriterion& criterion);
    bool active() const { return item_ != 0; }
    // Whether the stored date text (year/month/day) meets the criterion.
    bool matches(QStringView value) const;

private:
    int item_ = 0;
    bool byParts_ = false;
    QString partY_, partM_, partD_;
    int lower_ = 0;  // yyyymmdd; 0: no bound
    int upper_ = 0;
};

}  // namespace quillery
