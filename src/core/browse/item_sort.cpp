#include "browse/item_sort.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <optional>

namespace quillery {
namespace {

// What one volume contributes to the comparisons, computed once per sort.
struct SortKey {
    bool isInteger = false;
    qint64 integer = 0;
    QCollatorSortKey text;
};

QCollator japaneseCaseInsensitive()
{
    QCollator c(QLocale(QLocale::Japanese, QLocale::Japan));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

std::vector<SortKey> keysFor(const RecordTable& table, const std::vector<int>& refs, int item, ItemForm form)
{
    static const QCollator collator = japaneseCaseInsensitive();
    const bool padIntegers = item == Item::Volume || item == Item::Count;
    std::vector<SortKey> keys;
    keys.reserve(refs.size());
    for (int ref : refs) {
        QString text = ItemText(table, item, ref, form);
        qint64 value = 0;
        const bool isInteger = padIntegers && parseSortInteger(text, value);
        if (isInteger)
            text = QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0'));
        keys.push_back({isInteger, value, collator.sortKey(text)});
    }
    return keys;
}

// The merge of the top-down merge sort: whether b goes before a.
bool secondGoesFirst(const SortKey& a, const SortKey& b, bool volumeItem, bool up)
{
    if (volumeItem && a.isInteger == b.isInteger) {
        if (!a.isInteger)
            return false;  // two non-numbers count as equal
        return up ? a.integer > b.integer : a.integer < b.integer;
    }
    const int cmp = a.text.compare(b.text);
    return up ? cmp > 0 : cmp < 0;
}

void mergeSort(std::vector<int>& idx, size_t begin, size_t end, std::vector<int>& scratch,
               const std::vector<SortKey>& keys, bool volumeItem, bool up)
{
    const size_t length = end - begin;
    if (length < 2)
        return;
    const size_t mid = begin + length / 2;
    mergeSort(idx, begin, mid, scratch, keys, volumeItem, up);
    mergeSort(idx, mid, end, scratch, keys, volumeItem, up);
    size_t a = begin, b = mid, out = 0;
    while (a < mid && b < end) {
        if (secondGoesFirst(keys[size_t(idx[a])], keys[size_t(idx[b])], volumeItem, up))
            scratch[out++] = idx[b++];
        else
            scratch[out++] = idx[a++];
    }
    while (a < mid)
        scratch[out++] = idx[a++];
    while (b < end)
        scratch[out++] = idx[b++];
    std::copy(scratch.begin(), scratch.begin() + ptrdiff_t(out), idx.begin() + ptrdiff_t(begin));
}

}  // namespace

bool parseSortInteger(QStringView text, qint64& value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QStringView rest = text.sliced(i);
    if (rest.isEmpty())
        return false;
    bool ok = false;
    const int v = rest.toInt(&ok, 10);  // 32-bit, as the stored integers are
    if (ok)
        value = v;
    return ok;
}

void ItemSort(const RecordTable& table, std::vector<int>& refs, int item, const QString& direction, ItemForm form)
{
    if (item < 0 || item > kLastItem + 2 || (direction != u"up" && direction != u"down") || refs.size() < 2)
        return;
    const std::vector<SortKey> keys = keysFor(table, refs, item, form);
    // Sort positions into `refs` (and so into `keys`), then apply.
    std::vector<int> order(refs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::vector<int> scratch(refs.size());
    mergeSort(order, 0, order.size(), scratch, keys, item == Item::Volume, direction == u"up");
    std::vector<int> sorted(refs.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = refs[size_t(order[i])];
    refs.swap(sorted);
}

}  // namespace quillery
