/*
 * Runs the detailed search and the code search over the index's record table. Criteria prepares
 * each filled criterion once: upper-cased texts, hit vectors from the index, and a date matcher.
 * runDetailedSearch then asks it about each record through a callback that stops early: in AND
 * mode at the first failing criterion, in OR mode at the first passing one. Each matching record
 * number is collected, and its price with tax is added to the sum when countsInTotals allows.
 */
#include "search/detailed_search.h"

#include "browse/totals.h"
#include "collection/item_text.h"
#include "search/date_criterion.h"
#include "search/search_text.h"
#include "search/upper_case_match.h"

#include <functional>
#include <optional>

namespace quillery {
namespace {

struct ListCriterion {
    int item;
    QString upper;
};

// The criteria that are filled in, prepared once for the whole pass.
class Criteria {
public:
    // The index lookup uses the author with blanks removed. The other-author matcher gets the
    // author as typed, and only when `otherAuthors` is set.
    Criteria(const SearchIndex& index, const DetailedCriteria& c)
        : title_(searchUpper(c.title)), author_(searchUpper(withoutBlanks(c.author))),
          otherAuthor_(c.otherAuthors ? searchUpper(c.author) : QString()), date_(c.date),
          dateItem_(c.date.item)
    {
        const std::pair<int, const QString*> lists[] = {
            {Item::KindCD, &c.kindCD}, {Item::Kind, &c.kind},       {Item::Publication, &c.publication},
            {Item::Size, &c.size},     {Item::Purachase, &c.purchase}, {Item::Cavinet, &c.cabinet},
            {Item::Read, &c.read}};
        // An empty text adds no list criterion, so that item does not restrict the search.
        for (const auto& [item, text] : lists)
            if (!text->isEmpty())
                lists_.push_back({item, searchUpper(*text)});
        const QStringList words = keywordWords(c.keywords);
        // An empty keywordHits_ is how any() and evaluate tell that no keyword criterion was
        // given.
        if (!words.isEmpty())
            keywordHits_ = index.volumesWithAllWords(words);
        if (!title_.isEmpty())
            titleHits_ = index.volumesWithTitle(title_);
        if (!author_.isEmpty())
            authorHits_ = index.volumesWithAuthor(author_);
        if (!otherAuthor_.isEmpty())
            otherAuthorMatcher_.emplace(otherAuthor_);
    }

    bool any() const
    {
        return !title_.isEmpty() || !author_.isEmpty() || !otherAuthor_.isEmpty() || !lists_.empty()
            || date_.active() || !keywordHits_.empty();
    }

    // Calls `outcome` with the result of each filled criterion until it
    // returns false.
    void evaluate(const TBase& record, int r, const std::function<bool(bool)>& outcome) const
    {
        // Hit vectors are indexed by record number, so each must have an entry for every record of
        // index.table().
        if (!title_.isEmpty() && !outcome(titleHits_[size_t(r)]))
            return;
        // Author and other author form one criterion: a match in either one passes it.
        if ((!author_.isEmpty() || !otherAuthor_.isEmpty()) && !outcome(authorMatches(record, r)))
            return;
        for (const ListCriterion& list : lists_)
            if (!outcome(listValueEquals(record, list)))
                return;
        if (date_.active() && !outcome(date_.matches(ItemText(record, dateItem_, ItemForm::Display))))
            return;
        // The keyword criterion comes last, so the callback's answer is not needed.
        if (!keywordHits_.empty())
            outcome(keywordHits_[size_t(r)]);
    }

private:

    bool authorMatches(const TBase& record, int r) const
    {
        // The index hit is checked first. The OtherAuthor field is scanned only when that hit is
        // missing and the other-author option is on.
        if (!author_.isEmpty() && authorHits_[size_t(r)])
            return true;
        if (!otherAuthorMatcher_)
            return false;
        scratch_.assign({record.text(Item::OtherAuthor)});
        return otherAuthorMatcher_->occursIn(scratch_);
    }

    bool listValueEquals(const TBase& record, const ListCriterion& list) const
    {
        scratch_.assign({record.text(list.item)});
        // Compares the whole upper-cased field for equality, so a criterion that matches only part
        // of the value does not pass.
        return scratch_.view() == list.upper;
    }

    QString title_;
    QString author_;
    QString otherAuthor_;
    std::vector<ListCriterion> lists_;
    DateMatcher date_;
    int dateItem_ = 0;
    std::vector<bool> keywordHits_;
    std::vector<bool> titleHits_;
    std::vector<bool> authorHits_;
    std::optional<UpperCaseMatcher> otherAuthorMatcher_;
    // mutable lets the const evaluate reuse this one buffer for each field instead of building a
    // new string for each record.
    mutable UpperCasedText scratch_;  // one volume's field at a time
};

void addMoney(SearchResult& result, const TBase& record, const MoneySettings& money)
{
    // The price is read from the `sumMoney` item, and the tax from the tax item under the
    // `taxReckon` rule.
    if (countsInTotals(record, money))
        result.sum += PriceWithTax(record.text(money.sumMoney), record.text(money.taxItem()), money.taxReckon);
}

}  // namespace

SearchResult runDetailedSearch(const SearchIndex& index, const DetailedCriteria& c, const MoneySettings& money)
{
    const Criteria criteria(index, c);
    SearchResult result;
    const bool any = criteria.any();
    // In OR mode with nothing filled in, no record matches. In AND mode with nothing filled in,
    // `found` stays true and every record matches.
    if (c.orMode && !any)
        return result;
    const RecordTable& table = index.table();
    for (size_t r = 0; r < table.size(); ++r) {
        const TBase& record = table[r];
        bool found;
        if (c.orMode) {
            found = false;
            // In OR mode, `found` takes each criterion's result and the walk stops at the first
            // true one. If all are false, `found` ends false.
            criteria.evaluate(record, int(r), [&found](bool ok) {
                found = ok;
                return !ok;
            });
        } else {
            found = true;
            // In AND mode the walk stops at the first false result and leaves `found` false. If
            // every criterion passes, `found` stays true.
            criteria.evaluate(record, int(r), [&found](bool ok) {
                found = ok;
                return ok;
            });
        }
        if (found) {
            result.records.push_back(int(r));
            addMoney(result, record, money);
        }
    }
    return result;
}

SearchResult runCodeSearch(const SearchIndex& index, const QStringList& lines, const MoneySettings& money)
{
    SearchResult result;
    const RecordTable& table = index.table();
    QStringList codes;
    codes.reserve(lines.size());
    for (const QString& line : lines)
        codes.append(codeWithoutHyphens(line));
    // Records come out in the order of the lines, each line's volumes in turn, and each one's
    // price is added as it is taken.
    for (const std::vector<int>& volumes : index.volumesWithCodes(codes))
        for (int r : volumes) {
            result.records.push_back(r);
            addMoney(result, table[size_t(r)], money);
        }
    return result;
}

}  // namespace quillery
