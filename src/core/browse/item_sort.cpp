/*
 * Implements the stable item sort. itemSortKeys turns every text into a key once: integers of
 * items 5 and 20 are parsed and zero-padded, equal texts are collapsed, and each distinct text is
 * collated once to a dense rank. sortByItemKeys then runs a top-down merge sort over indices that
 * compares only those precomputed keys, with item 5 comparing by integer value when both keys are
 * integers. ItemSort ties these together for record rows by sorting positions and applying the
 * result.
 */
#include "browse/item_sort.h"

#include "collection/text_collation.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace quillery {
namespace {

// Items whose integer texts are zero-padded before collation.
bool padsIntegers(int item) { return item == Item::Volume || item == Item::Count; }

// Collation ranks of distinct texts: each text is collated once, texts the
// collation counts as equal share a rank.
std::vector<int> collationRanks(const std::vector<QString>& distinct)
{
    std::vector<QByteArray> keys;
    keys.reserve(distinct.size());
    for (const QString& text : distinct)
        keys.push_back(collationKey(text));
    std::vector<int> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted by their collation key bytes, so texts the collation counts as equal
    // become neighbours.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<int> rank(distinct.size());
    int current = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The rank rises only where two neighbouring keys differ, so ranks are dense: "A", "a" and
        // "b" give 0, 0 and 1 with letter case ignored.
        if (i > 0 && keys[size_t(order[i - 1])] != keys[size_t(order[i])])
            ++current;
        rank[size_t(order[i])] = current;
    }
    return rank;
}

// The merge of the top-down merge sort: whether b goes before a.
bool secondGoesFirst(const ItemSortKey& a, const ItemSortKey& b, bool volumeItem, bool up)
{
    // The integer comparison applies only to item 5 and only when both keys are integers or both
    // are not; a mixed pair falls through to the ranks.
    if (volumeItem && a.isInteger == b.isInteger) {
        if (!a.isInteger)
            return false;  // two non-numbers count as equal
        // Strict comparisons: equal values return false, so the left element stays first and the
        // sort remains stable.
        return up ? a.integer > b.integer : a.integer < b.integer;
    }
    return up ? a.rank > b.rank : a.rank < b.rank;
}

template <typename KeyOf>
void mergeSort(std::vector<int>& refs, size_t begin, size_t end, std::vector<int>& scratch, const KeyOf& keyOf,
               bool volumeItem, bool up)
{
    const size_t length = end - begin;
    if (length < 2)
        return;
    const size_t mid = begin + length / 2;
    mergeSort(refs, begin, mid, scratch, keyOf, volumeItem, up);
    mergeSort(refs, mid, end, scratch, keyOf, volumeItem, up);
    // On a tie secondGoesFirst is false and the left half's element is taken, which preserves the
    // input order of equal keys.
    size_t a = begin, b = mid, out = 0;
    while (a < mid && b < end) {
        if (secondGoesFirst(keyOf(refs[a]), keyOf(refs[b]), volumeItem, up))
            scratch[out++] = refs[b++];
        else
            scratch[out++] = refs[a++];
    }
    while (a < mid)
        scratch[out++] = refs[a++];
    while (b < end)
        scratch[out++] = refs[b++];
    // scratch is filled from index 0 for each merge and copied back over [begin, end).
    std::copy(scratch.begin(), scratch.begin() + ptrdiff_t(out), refs.begin() + ptrdiff_t(begin));
}

}  // namespace

bool parseSortInteger(QStringView text, qint64& value)
{
    qsizetype i = 0;
    // Only leading spaces are skipped; the rest must parse completely, so " 12" gives 12 while
    // "12a" and a text of only spaces give false.
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QStringView rest = text.sliced(i);
    if (rest.isEmpty())
        return false;
    bool ok = false;
    // Values outside the 32-bit range fail to parse and are collated as text.
    const int v = rest.toInt(&ok, 10);  // 32-bit, as the stored integers are
    if (ok)
        value = v;
    return ok;
}

std::vector<ItemSortKey> itemSortKeys(const std::vector<QString>& texts, int item)
{
    const bool pad = padsIntegers(item);
    std::vector<ItemSortKey> keys(texts.size());
    QHash<QString, int> distinctIndex;
    std::vector<QString> distinct;
    std::vector<int> distinctOf(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        QString text = texts[i];
        qint64 value = 0;
        if (pad && parseSortInteger(text, value)) {
            keys[i].isInteger = true;
            keys[i].integer = value;
            // Example: value 7 becomes "00007", so it ranks before "00012"; values with more than
            // five digits keep all of them.
            text = QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0'));
        }
        // The padded text is the key for the duplicate check, so "7" and " 7" share one distinct
        // entry and one collation.
        auto it = distinctIndex.constFind(text);
        if (it == distinctIndex.cend()) {
            it = distinctIndex.insert(text, int(distinct.size()));
            distinct.push_back(text);
        }
        distinctOf[i] = *it;
    }
    const std::vector<int> rank = collationRanks(distinct);
    // Keys are returned in the order of texts, so keys[i] belongs to texts[i].
    for (size_t i = 0; i < texts.size(); ++i)
        keys[i].rank = rank[size_t(distinctOf[i])];
    return keys;
}

void sortByItemKeys(std::vector<int>& refs, const std::vector<ItemSortKey>& keyOf, int item, bool up)
{
    if (refs.size() < 2)
        return;
    std::vector<int> scratch(refs.size());
    // Only Item::Volume turns on the integer comparison; item 20's padded integers compare by rank
    // alone.
    mergeSort(refs, 0, refs.size(), scratch, [&keyOf](int ref) -> const ItemSortKey& { return keyOf[size_t(ref)]; },
              item == Item::Volume, up);
}

void sortByItemKeys(std::vector<int>& refs, const std::vector<ItemSortKey>& keyOf, const std::vector<int>& textOf,
                    int item, bool up)
{
    if (refs.size() < 2)
        return;
    std::vector<int> scratch(refs.size());
    // Many refs can share one key here; textOf maps each ref to the index of its distinct text.
    const auto key = [&](int ref) -> const ItemSortKey& { return keyOf[size_t(textOf[size_t(ref)])]; };
    mergeSort(refs, 0, refs.size(), scratch, key, item == Item::Volume, up);
}

void ItemSort(const RecordTable& table, std::vector<int>& refs, int item, const QString& direction, ItemForm form)
{
    // Checked before any texts are built, so an unknown item or direction costs nothing.
    if (item < 0 || item > kLastItem + 2 || (direction != u"up" && direction != u"down") || refs.size() < 2)
        return;
    // Keys by position in refs; the sort runs over positions, then applies.
    std::vector<QString> texts;
    texts.reserve(refs.size());
    for (int ref : refs)
        texts.push_back(ItemText(table, item, ref, form));
    const std::vector<ItemSortKey> keys = itemSortKeys(texts, item);
    std::vector<int> order(refs.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions 0..n-1 are sorted because the keys are indexed by position in refs, not by record
    // number.
    sortByItemKeys(order, keys, item, direction == u"up");
    std::vector<int> sorted(refs.size());
    // The sorted positions are mapped back to the record numbers they stood for.
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = refs[size_t(order[i])];
    refs.swap(sorted);
}

}  // namespace quillery
