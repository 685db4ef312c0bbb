#include "search/search_index.h"

#include "entry/product_codes.h"
#include "search/search_text.h"

#include <QStringMatcher>
#include <algorithm>

namespace quillery {

const int kKeywordItems[36] = {
    Item::ISBN,         Item::Title,        Item::TitleKana,     Item::SubTitle, Item::Volume,    Item::Author1,
    Item::Author1Kana,  Item::Author2,      Item::Author2Kana,   Item::OtherAuthor, Item::KindCD, Item::Kind,
    Item::Publication,  Item::Labels,       Item::Series,        Item::Size,     Item::Link,      Item::BaseNote1,
    Item::BaseNote2,    Item::Purachase,    Item::Price,         Item::Tax1,     Item::PurchasePrice, Item::Tax2,
    Item::Edition,      Item::Page,         Item::Memo,          Item::FrontCover, Item::DetailsNote1,
    Item::DetailsNote2, Item::Cavinet,      Item::LendCavinet,   Item::Read,     Item::OtherNote1, Item::OtherNote2,
    Item::OtherNote3,
};

QString codeWithoutHyphens(QStringView code)
{
    QString out = code.toString();
    out.remove(u'-');
    // Only a ten-character code can be an ISBN-10: the others keep their text.
    return out.size() == 10 ? isbn13WhenIsbn10(out) : out;
}

// Fields searched one by one are kept apart by a character no one types, so
// that a match never runs from one into the next.
constexpr char16_t kFieldBreak = u'\x01';

void JoinedTexts::reserve(qsizetype chars, size_t volumes)
{
    text_.reserve(chars);
    ends_.reserve(volumes);
}

void JoinedTexts::append(const QString& text)
{
    text_.append(text);
    ends_.push_back(text_.size());
}

QStringView JoinedTexts::of(int record) const
{
    const qsizetype begin = record == 0 ? 0 : ends_[size_t(record) - 1];
    return QStringView(text_).sliced(begin, ends_[size_t(record)] - begin);
}

std::vector<bool> JoinedTexts::volumesWith(const QString& word) const
{
    std::vector<bool> found(ends_.size(), false);
    // One pass over all texts; a match counts for the volume it starts in
    // when it also ends there.
    const QStringMatcher matcher(word, Qt::CaseSensitive);
    qsizetype at = matcher.indexIn(text_, 0);
    while (at >= 0) {
        const auto end = std::upper_bound(ends_.begin(), ends_.end(), at);
        if (at + word.size() <= *end) {
            found[size_t(end - ends_.begin())] = true;
            at = *end;  // the next match that matters starts in a later volume
        } else {
            ++at;
        }
        at = matcher.indexIn(text_, at);
    }
    return found;
}

SearchIndex::SearchIndex(const RecordTable& table) : table_(&table)
{
    qsizetype total = 0;
    for (const TBase& record : table)
        for (int item : kKeywordItems)
            total += record.text(item).size();
    keywords_.reserve(total, table.size());
    QString joined;
    for (size_t r = 0; r < table.size(); ++r) {
        const TBase& record = table[r];
        joined.clear();
        for (int item : kKeywordItems)
            joined.append(record.text(item));
        // Upper-casing may change the length (ß becomes SS), so each volume
        // is cased on its own and its end noted after.
        keywords_.append(joined.toUpper());
        titles_.append(searchUpper(record.text(Item::Title)) + kFieldBreak + searchUpper(record.text(Item::TitleKana)));
        joined.clear();
        for (int item : {Item::Author1, Item::Author2, Item::Author1Kana, Item::Author2Kana})
            joined.append(searchUpper(withoutBlanks(record.text(item)))).append(kFieldBreak);
        authors_.append(joined);
        codes_[codeWithoutHyphens(record.text(Item::ISBN))].push_back(int(r));
    }
}

std::vector<bool> SearchIndex::volumesWithAllWords(const QStringList& words) const
{
    std::vector<bool> all(table_ ? table_->size() : 0, true);
    for (const QString& word : words) {
        const std::vector<bool> found = keywords_.volumesWith(word);
        for (size_t r = 0; r < all.size(); ++r)
            all[r] = all[r] && found[r];
    }
    return all;
}

const std::vector<int>& SearchIndex::volumesWithCode(const QString& code) const
{
    static const std::vector<int> none;
    const auto it = codes_.constFind(code);
    return it == codes_.constEnd() ? none : *it;
}

}  // namespace quillery
