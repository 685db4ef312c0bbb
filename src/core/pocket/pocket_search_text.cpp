#include "pocket/pocket_search_text.h"

#include "search/upper_case_match.h"

#include <QStringMatcher>
#include <algorithm>

namespace quillery {
namespace {

// Between fields and after each volume, so that a word never runs from one
// field into the next.
constexpr char16_t kBreakChar = u'\x01';
const QStringView kBreak(&kBreakChar, 1);

// The next place of `word` in `text` from `from`: the word's first
// character is looked for with the vectorised character search, the rest
// compared where it is found.
qsizetype nextPlace(QStringView text, QStringView word, qsizetype from)
{
    const QChar lead = word.front();
    while ((from = text.indexOf(lead, from)) >= 0) {
        if (text.sliced(from).startsWith(word))
            return from;
        ++from;
    }
    return -1;
}

}  // namespace

PocketSearchText::PocketSearchText(const RecordTable& table)
{
    m_starts.reserve(table.size() + 1);
    UpperCasedText upper;
    for (const TBase& v : table) {
        m_starts.push_back(m_text.size());
        upper.assign({v.text(Item::Title), kBreak, v.text(Item::TitleKana), kBreak, v.text(Item::Author1), kBreak,
                      v.text(Item::Author1Kana), kBreak, v.text(Item::Author2), kBreak, v.text(Item::Author2Kana),
                      kBreak, v.text(Item::Series), kBreak});
        m_text.append(upper.view());
    }
    m_starts.push_back(m_text.size());
    m_text.squeeze();
}

// Places are looked up in increasing order: the search gallops forward from
// the last volume found, so that a word in most volumes costs a step or two
// each rather than a search over all.
int PocketSearchText::volumeAt(qsizetype position, int from) const
{
    const size_t count = m_starts.size();
    size_t step = 1;
    size_t high = size_t(from) + 1;
    while (high < count && m_starts[high] <= position) {
        from = int(high);
        high += step;
        step *= 2;
    }
    const auto it = std::upper_bound(m_starts.begin() + from, m_starts.begin() + qsizetype(std::min(high, count)), position);
    return int(it - m_starts.begin()) - 1;
}

std::vector<int> PocketSearchText::volumesWithAllWords(const QStringList& words, int limit, qsizetype* total) const
{
    std::vector<int> found;
    *total = 0;
    if (words.isEmpty() || m_starts.size() < 2)
        return found;
    // The longest word is the rarest, most likely: the whole text is
    // scanned for it, and only the volumes holding it for the others.
    QStringList rest = words;
    const auto longest = std::max_element(rest.begin(), rest.end(),
                                          [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const QString first = *longest;
    rest.erase(longest);
    std::vector<QStringMatcher> others;
    for (const QString& word : rest)
        others.emplace_back(word, Qt::CaseSensitive);

    const QStringView text(m_text);
    qsizetype position = 0;
    int volume = 0;
    while ((position = nextPlace(text, first, position)) >= 0) {
        volume = volumeAt(position, volume);
        const qsizetype start = m_starts[size_t(volume)], end = m_starts[size_t(volume) + 1];
        const QStringView fields = text.sliced(start, end - start);
        if (std::all_of(others.begin(), others.end(), [&](const QStringMatcher& m) { return m.indexIn(fields) >= 0; })) {
            if (*total < limit)
                found.push_back(volume);
            ++*total;
        }
        position = end;
    }
    return found;
}

}  // namespace quillery
