#pragma once
// The questions the pocket catalogue answers: a search by words, whether a
// code is owned, and the volumes of one series with the numbers missing.

#include "pocket/pocket_catalogue.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace quillery {

struct PocketSearchResult {
    qsizetype total = 0;       // all volumes found
    std::vector<int> records;  // the first `limit` of them, in collection order
};

// The volumes whose title, reading, authors (and their readings) or series
// hold every word of `query`, cut as the keyword box cuts it (keywordWords:
// blanks separate words, letter case does not matter). No words: nothing.
PocketSearchResult searchPocket(const PocketCatalogue& catalogue, QStringView query, int limit);

struct PocketOwnedResult {
    QString code;  // the code compared: an ISBN-10 as its ISBN-13, no hyphens or blanks
    bool valid = false;  // an ISBN-10, ISBN-13 or EAN-13 whose check digit is right
    QList<int> records;
};

// A code typed or read from a bar code: hyphens and blanks are ignored, an
// ISBN-10 and its ISBN-13 are one code, and a book's two bar codes read as
// one 26-digit code stand for its ISBN.
PocketOwnedResult ownedPocket(const PocketCatalogue& catalogue, QStringView code);

struct PocketSeriesResult {
    std::vector<int> records;  // numbered volumes by number, then the others
    QStringList gaps;          // numbers missing between the lowest and highest held
};

// The volumes whose series or title is `title` (letter case and blanks at
// either end aside). At most kMaxSeriesGaps gaps are listed.
PocketSeriesResult seriesPocket(const PocketCatalogue& catalogue, QStringView title);
constexpr int kMaxSeriesGaps = 500;

// The number of a volume field ("3", "３", "第3巻"): its first run of
// digits; -1 when it has none.
qint64 volumeNumber(QStringView volume);

}  // namespace quillery
