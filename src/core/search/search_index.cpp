/*
 * Runs the per-volume scans behind the searches. Each scan walks the table in order, joins the
 * fields it needs into one reused UpperCasedText and tests that with an UpperCaseMatcher, giving
 * one flag per volume. The code lookup goes the other way: it hashes the wanted codes once, then
 * looks up each volume's normalized code, so the table is read once however many codes are asked
 * for. An index built without a table gives empty flag vectors, and empty lists for the code
 * lookup.
 */
#include "search/search_index.h"

#include "search/upper_case_match.h"
#include "entry/product_codes.h"

#include <QHash>
#include <array>

namespace quillery {

// Thirty-six items; `parts` below is sized from this array, so adding or removing one keeps the
// scan in step.
const int kKeywordItems[36] = {
    Item::ISBN,         Item::Title,        Item::TitleKana,     Item::SubTitle, Item::Volume,    Item::Author1,
    Item::Author1Kana,  Item::Author2,      Item::Author2Kana,   Item::OtherAuthor, Item::KindCD, Item::Kind,
    Item::Publication,  Item::Labels,       Item::Series,        Item::Size,     Item::Link,      Item::BaseNote1,
    Item::BaseNote2,    Item::Purachase,    Item::Price,         Item::Tax1,     Item::PurchasePrice, Item::Tax2,
    Item::Edition,      Item::Page,         Item::Memo,          Item::FrontCover, Item::DetailsNote1,
    Item::DetailsNote2, Item::Cavinet,      Item::LendCavinet,   Item::Read,     Item::OtherNote1, Item::OtherNote2,
    Item::OtherNote3,
};

namespace {

// Fields searched one by one are kept apart by a character no one types, so
// that a match never runs from one into the next.
constexpr char16_t kFieldBreakChar = u'\x01';
// A one-unit view over the static character, so it stays valid for every use.
const QStringView kFieldBreak(&kFieldBreakChar, 1);

}  // namespace

QString codeWithoutHyphens(QStringView code)
{
    // Hyphens are removed before the length test, so a hyphenated ten-digit code still counts as
    // ten characters and is converted.
    QString out = code.toString();
    out.remove(u'-');
    // Only a ten-character code can be an ISBN-10: the others keep their text.
    return out.size() == 10 ? isbn13WhenIsbn10(out) : out;
}

std::vector<bool> SearchIndex::volumesWithAllWords(const QStringList& words) const
{
    std::vector<UpperCaseMatcher> matchers;
    for (const QString& word : words)
        matchers.emplace_back(word);
    // Every volume starts as matching; with no words there are no matchers, so every volume stays
    // true.
    std::vector<bool> all(table_ ? table_->size() : 0, true);
    UpperCasedText text;
    // A fixed array of views, refilled for each volume, means the scan makes no allocation per
    // volume.
    std::array<QStringView, std::size(kKeywordItems)> parts;
    for (size_t r = 0; r < all.size(); ++r) {
        const TBase& record = (*table_)[r];
        for (size_t i = 0; i < parts.size(); ++i)
            parts[i] = record.text(kKeywordItems[i]);
        text.assign(parts);
        for (const UpperCaseMatcher& matcher : matchers)
            if (!matcher.occursIn(text)) {
                all[r] = false;
                break;
            }
    }
    return all;
}

std::vector<bool> SearchIndex::volumesWithTitle(const QString& upper) const
{
    std::vector<bool> found(table_ ? table_->size() : 0, false);
    const UpperCaseMatcher matcher(upper);
    UpperCasedText text;
    for (size_t r = 0; r < found.size(); ++r) {
        const TBase& record = (*table_)[r];
        // The break between title and reading keeps a word from matching across the end of the
        // title into the start of the reading.
        text.assign({record.text(Item::Title), kFieldBreak, record.text(Item::TitleKana)});
        found[r] = matcher.occursIn(text);
    }
    return found;
}

std::vector<bool> SearchIndex::volumesWithAuthor(const QString& upper) const
{
    std::vector<bool> found(table_ ? table_->size() : 0, false);
    const UpperCaseMatcher matcher(upper);
    UpperCasedText text;
    for (size_t r = 0; r < found.size(); ++r) {
        const TBase& record = (*table_)[r];
        // Blanks::Leave drops half-width and full-width blanks from the names, so a name typed
        // with or without a blank between its parts gives the same text; the break characters are
        // not blanks and stay.
        text.assign({record.text(Item::Author1), kFieldBreak, record.text(Item::Author2), kFieldBreak,
                     record.text(Item::Author1Kana), kFieldBreak, record.text(Item::Author2Kana), kFieldBreak},
                    UpperCasedText::Blanks::Leave);
        found[r] = matcher.occursIn(text);
    }
    return found;
}

std::vector<std::vector<int>> SearchIndex::volumesWithCodes(const QStringList& codes) const
{
    // One slot per entry of `codes`, duplicates included, so results line up with the input by
    // index.
    std::vector<std::vector<int>> found(size_t(codes.size()));
    QHash<QString, int> wanted;  // each distinct code once; its first place in `codes`
    for (qsizetype i = 0; i < codes.size(); ++i)
        wanted.insert(codes[i], int(wanted.value(codes[i], int(i))));
    if (!table_ || wanted.isEmpty())
        return found;
    QString code;
    for (size_t r = 0; r < table_->size(); ++r) {
        // Resizing to zero rather than clearing keeps the buffer's capacity from one volume to the
        // next.
        code.resize(0);  // keeps its capacity: no allocation per volume
        for (QChar c : (*table_)[r].text(Item::ISBN))
            if (c != u'-')
                code.append(c);
        // Only a ten-character code can be an ISBN-10; it is compared as
        // its ISBN-13, as the wanted codes are.
        const auto it = wanted.constFind(code.size() == 10 ? isbn13WhenIsbn10(code) : code);
        // Only the slot at the code's first position is filled during the pass.
        if (it != wanted.cend())
            found[size_t(*it)].push_back(int(r));
    }
    // A repeated code gets a copy of its first slot: for {A, B, A}, slot 2 receives slot 0's
    // volumes.
    for (qsizetype i = 0; i < codes.size(); ++i)
        if (const int first = wanted.value(codes[i]); first != int(i))
            found[size_t(i)] = found[size_t(first)];
    return found;
}

}  // namespace quillery
