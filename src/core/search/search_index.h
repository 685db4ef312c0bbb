#pragma once
// What the searches look up in, prepared once per collection state: the
// upper-cased keyword text of every volume and the volumes of each product
// code. Building it is one pass over the table; the GUI builds it again when
// the collection's revision moved, the command-line tool once per run.

#include "collection/record.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

namespace quillery {

// The fields the keywords are looked for in, in this order. They are joined
// without a separator, so a keyword may run from the end of one field into
// the start of the next. Dates, counts and the user category are not
// searched.
extern const int kKeywordItems[36];

class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(const RecordTable& table);

    const RecordTable& table() const { return *table_; }
    qsizetype size() const { return qsizetype(keywordEnds_.size()); }

    // The joined, upper-cased keyword fields of one volume.
    QStringView keywordText(int record) const;
    // For each volume, whether every word occurs in its keyword text.
    std::vector<bool> volumesWithAllWords(const QStringList& words) const;
    // The volumes whose code, with every "-" removed, equals `code` (which
    // has none), in collection order.
    const std::vector<int>& volumesWithCode(const QString& code) const;

private:
    const RecordTable* table_ = nullptr;
    QString keywordText_;
    std::vector<qsizetype> keywordEnds_;
    QHash<QString, std::vector<int>> codes_;
};

// A product code as the code search compares it: without its hyphens.
QString codeWithoutHyphens(QStringView code);

}  // namespace quillery
