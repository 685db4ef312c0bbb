/*
 * Answers the pocket catalogue's three questions. searchPocket cuts the query into keyword words
 * and leaves the scan to the catalogue's search text. ownedPocket first normalises a typed or
 * scanned code: it drops hyphens and blanks, takes the product code from a 26-digit double read,
 * turns an ISBN-10 into its ISBN-13 and checks the digits, and only then looks the code up.
 * seriesPocket scans every record for a series or title match, orders the matches by volumeNumber
 * and lists the numbers missing between the lowest and highest held.
 */
#include "pocket/pocket_queries.h"

#include "entry/product_codes.h"
#include "scan/book_codes.h"
#include "search/search_index.h"
#include "search/search_text.h"

#include <algorithm>
#include <set>

namespace quillery {
namespace {

// Drops every character that QChar::isSpace accepts, not only the ASCII space.
QString withoutHyphensAndBlanks(QStringView code)
{
    QString out;
    out.reserve(code.size());
    for (QChar c : code)
        if (c != u'-' && !c.isSpace())
            out.append(c);
    return out;
}

bool allDigits(QStringView text)
{
    // Accepts ASCII 0 to 9 only, so an empty text or full-width digits give false.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

PocketSearchResult searchPocket(const PocketCatalogue& catalogue, QStringView query, int limit)
{
    PocketSearchResult result;
    // The search fills result.total through the pointer with every match, while it returns at most
    // `limit` records.
    result.records = catalogue.searchText().volumesWithAllWords(keywordWords(query), limit, &result.total);
    return result;
}

PocketOwnedResult ownedPocket(const PocketCatalogue& catalogue, QStringView typed)
{
    PocketOwnedResult result;
    QString code = withoutHyphensAndBlanks(typed);
    // A book's two bar codes read together give 26 digits, and productOf reduces them to one code
    // before the length checks below.
    if (code.size() == 26 && allDigits(code))
        code = productOf(code);
    // A 10-character code is not tested for digits, because an ISBN-10 may end in X. It counts as
    // valid only when isbn13WhenIsbn10 returns something other than its input, and that result
    // replaces the code either way.
    if (code.size() == 10) {
        const QString isbn13 = isbn13WhenIsbn10(code);
        result.valid = isbn13 != code;
        code = isbn13;
    } else if (code.size() == 13 && allDigits(code)) {
        // A 13-digit code is valid when JANCD gives a non-empty result. Codes of any other length
        // stay invalid but are still looked up.
        result.valid = !JANCD(code).isEmpty();
    }
    result.code = code;
    // An empty code, for example from input that held only hyphens or blanks, is not looked up.
    if (!code.isEmpty())
        result.records = catalogue.volumesWithCode(codeWithoutHyphens(code));
    return result;
}

qint64 volumeNumber(QStringView volume)
{
    // -1 means no digit has been seen yet. For "第3巻" the first character is skipped, 3 starts the
    // number and the next character ends it, which gives 3.
    qint64 number = -1;
    for (QChar c : volume) {
        // digitValue also reads full-width digits, so "３" gives 3.
        const int digit = c.digitValue();
        if (digit < 0) {
            if (number >= 0)
                break;
            continue;
        }
        if (number > 999'999'999)  // longer runs are no volume numbers worth listing gaps for
            return number;
        // When the number is still -1 it starts at the digit itself instead of at -10 plus the
        // digit.
        number = (number < 0 ? 0 : number * 10) + digit;
    }
    return number;
}

PocketSeriesResult seriesPocket(const PocketCatalogue& catalogue, QStringView title)
{
    PocketSeriesResult result;
    // A title that is empty after trimming returns an empty result without scanning the table.
    const QStringView wanted = title.trimmed();
    if (wanted.isEmpty())
        return result;
    const RecordTable& table = catalogue.table();
    struct Held {
        qint64 number;
        int record;
    };
    std::vector<Held> held;
    // Goes through every record in the table, so the cost grows with the size of the collection.
    for (size_t r = 0; r < table.size(); ++r) {
        const TBase& v = table[r];
        if (v.text(Item::Series).trimmed().compare(wanted, Qt::CaseInsensitive) == 0
            || v.text(Item::Title).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            held.push_back({volumeNumber(v.text(Item::Volume)), int(r)});
    }
    // Numbered volumes first, by number; the others after them as stored.
    std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
        // Any numbered volume sorts before any unnumbered one. Because the sort is stable, volumes
        // with the same number also keep their table order.
        if ((a.number < 0) != (b.number < 0))
            return a.number >= 0;
        return a.number < b.number;
    });
    // The set drops duplicate numbers, so two copies of volume 3 count as one number held.
    std::set<qint64> numbers;
    for (const Held& h : held) {
        result.records.push_back(h.record);
        if (h.number >= 0)
            numbers.insert(h.number);
    }
    // With numbers {1, 2, 5} the loop tests 3 and 4 and lists both as gaps. A single number, or
    // none, gives no gaps.
    if (numbers.size() >= 2)
        for (qint64 n = *numbers.begin() + 1; n < *numbers.rbegin() && result.gaps.size() < kMaxSeriesGaps; ++n)
            if (!numbers.count(n))
                result.gaps.append(QString::number(n));
    return result;
}

}  // namespace quillery
