#pragma once
// The detailed search: several criteria over the whole collection, combined
// with AND or OR, and the code search over a list of product codes. Both
// give the volumes found in collection order (the code search: in the order
// of the lines) and the sum of their money.

#include "browse/price_with_tax.h"
#include "search/search_index.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quillery {

struct DateCriterion {
    int item = 0;  // the year item of a date (26, 30, 33, ...); 0: no date criterion
    QString startY, startM, startD;
    QString endY, endM, endD;
};

struct DetailedCriteria {
    QString title;         // in Title or TitleKana
    QString author;        // in Author1, Author2 and their readings, blanks ignored
    bool otherAuthors = false;  // the author text also in OtherAuthor
    // Each equals its item's value, letter case aside.
    QString kindCD, kind, publication, size, purchase, cabinet, read;
    DateCriterion date;
    QString keywords;      // words separated by blanks, each in the keyword fields
    bool orMode = false;   // one criterion is enough; with none filled, nothing is found
};

struct SearchResult {
    std::vector<int> records;
    qint64 sum = 0;  // price with tax of the volumes that count in the totals
};

SearchResult runDetailedSearch(const SearchIndex& index, const DetailedCriteria& criteria,
                               const MoneySettings& money);

// `lines`: one code per line, hyphens allowed. A code on two lines lists its
// volumes twice; an empty line lists the volumes without a code.
SearchResult runCodeSearch(const SearchIndex& index, const QStringList& lines, const MoneySettings& money);

}  // namespace quillery
