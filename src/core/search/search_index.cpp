#include "search/search_index.h"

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
    return out;
}

SearchIndex::SearchIndex(const RecordTable& table) : table_(&table)
{
    qsizetype total = 0;
    for (const TBase& record : table)
        for (int item : kKeywordItems)
            total += record.text(item).size();
    keywordText_.reserve(total);
    keywordEnds_.reserve(table.size());
    QString joined;
    for (size_t r = 0; r < table.size(); ++r) {
        const TBase& record = table[r];
        joined.clear();
        for (int item : kKeywordItems)
            joined.append(record.text(item));
        // Upper-casing may change the length (ß becomes SS), so each volume
        // is cased on its own and its end noted after.
        keywordText_.append(joined.toUpper());
        keywordEnds_.push_back(keywordText_.size());
        codes_[codeWithoutHyphens(record.text(Item::ISBN))].push_back(int(r));
    }
}

QStringView SearchIndex::keywordText(int record) const
{
    const qsizetype begin = record == 0 ? 0 : keywordEnds_[size_t(record) - 1];
    return QStringView(keywordText_).sliced(begin, keywordEnds_[size_t(record)] - begin);
}

std::vector<bool> SearchIndex::volumesWithAllWords(const QStringList& words) const
{
    std::vector<bool> all(keywordEnds_.size(), true);
    std::vector<bool> found(keywordEnds_.size());
    for (const QString& word : words) {
        // One pass over the whole text per word; a match counts for the
        // volume it starts in when it also ends there.
        std::fill(found.begin(), found.end(), false);
        const QStringMatcher matcher(word, Qt::CaseSensitive);
        qsizetype at = matcher.indexIn(keywordText_, 0);
        while (at >= 0) {
            const auto end = std::upper_bound(keywordEnds_.begin(), keywordEnds_.end(), at);
            const size_t record = size_t(end - keywordEnds_.begin());
            if (at + word.size() <= *end) {
                found[record] = true;
                // The next match that matters starts in a later volume.
                at = *end;
            } else {
                ++at;
            }
            at = matcher.indexIn(keywordText_, at);
        }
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
