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

// The texts of one kind of every volume, one after the other, for one pass
// over all volumes per word.
class JoinedTexts {
public:
    void append(const QString& text);
    void reserve(qsizetype chars, size_t volumes);
    QStringView of(int record) const;
    // For each volume, whether `word` occurs in its text.
    std::vector<bool> volumesWith(const QString& word) const;

private:
    QString text_;
    std::vector<qsizetype> ends_;
};

class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(const RecordTable& table);

    const RecordTable& table() const { return *table_; }

    // For each volume, whether every word occurs in its keyword text.
    std::vector<bool> volumesWithAllWords(const QStringList& words) const;
    // For each volume, whether `text` (upper-cased) occurs in its title or
    // its reading.
    std::vector<bool> volumesWithTitle(const QString& text) const { return titles_.volumesWith(text); }
    // For each volume, whether `text` (upper-cased, without blanks) occurs
    // in one of its two authors or their readings, without their blanks.
    std::vector<bool> volumesWithAuthor(const QString& text) const { return authors_.volumesWith(text); }
    // The volumes whose code, as codeWithoutHyphens gives it, equals `code`
    // (given in that form), in collection order.
    const std::vector<int>& volumesWithCode(const QString& code) const;

private:
    const RecordTable* table_ = nullptr;
    JoinedTexts keywords_;
    JoinedTexts titles_;
    JoinedTexts authors_;
    QHash<QString, std::vector<int>> codes_;
};

// A product code as the code search compares it: without its hyphens, and
// an ISBN-10 as its ISBN-13, so that a book registered by either code is
// found by both.
QString codeWithoutHyphens(QStringView code);

}  // namespace quillery
