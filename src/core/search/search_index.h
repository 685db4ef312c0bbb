#pragma once
// What the searches look in: the loaded table itself. Nothing is prepared
// beforehand; every search reads the fields it needs straight from the
// records and upper-cases them a volume at a time (search/upper_case_match.h),
// so the first search after a load or a change costs what any other does.

#include "collection/record.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace quillery {

// The fields the keywords are looked for in, in this order. They are read
// as one text without a separator, so a keyword may run from the end of one
// field into the start of the next. Dates, counts and the user category are
// not searched.
extern const int kKeywordItems[36];

class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(const RecordTable& table) : table_(&table) {}

    const RecordTable& table() const { return *table_; }

    // For each volume, whether every word (upper-cased) occurs in its
    // keyword text.
    std::vector<bool> volumesWithAllWords(const QStringList& words) const;
    // For each volume, whether `text` (upper-cased) occurs in its title or
    // its reading.
    std::vector<bool> volumesWithTitle(const QString& text) const;
    // For each volume, whether `text` (upper-cased, without blanks) occurs
    // in one of its two authors or their readings, without their blanks.
    std::vector<bool> volumesWithAuthor(const QString& text) const;
    // For each of `codes` (as codeWithoutHyphens gives them), the volumes
    // whose code, in that form, equals it, in collection order; one pass
    // over the table.
    std::vector<std::vector<int>> volumesWithCodes(const QStringList& codes) const;

private:
    const RecordTable* table_ = nullptr;
};

// A product code as the code search compares it: without its hyphens, and
// an ISBN-10 as its ISBN-13, so that a book registered by either code is
// found by both.
QString codeWithoutHyphens(QStringView code);

}  // namespace quillery
