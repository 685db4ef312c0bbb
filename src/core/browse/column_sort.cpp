/*
 * Applies the list sort rules: a column click turns a signed state into a new one, and a refresh
 * sorts record rows either by that state or by the three initial keys. The initial keys run key 3
 * first and key 1 last, so the stable item sort leaves key 1 deciding. Title rows use a local
 * variant that computes the same item keys but moves each row's count with its row, which lets
 * item 20 sort by counts held beside the records rather than in them.
 */
#include "browse/column_sort.h"

#include "browse/item_sort.h"
#include "collection/item_numbers.h"

#include <cstdlib>
#include <numeric>

namespace quillery {
namespace {

// Sorts title rows (and their counts with them) by one item; item 20 reads
// the rows' own counts, the other items the records.
void sortTitleRowsBy(const RecordTable& table, TitleRows& titleRows, int item, bool up)
{
    // Fewer than two rows need no order. Items outside 0..kLastItem + 2 leave the rows as they
    // are, the same range ItemSort accepts.
    const size_t n = titleRows.rows.size();
    if (n < 2 || item < 0 || item > kLastItem + 2)
        return;
    std::vector<QString> texts;
    texts.reserve(n);
    // The text at index i belongs to position i, so the keys and the sorted order below are by
    // position, not by record number.
    for (size_t i = 0; i < n; ++i)
        texts.push_back(item == Item::Count ? QString::number(titleRows.count[i])
                                            : ItemText(table, item, titleRows.rows[i], ItemForm::Display));
    const std::vector<ItemSortKey> keys = itemSortKeys(texts, item);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Both arrays are rebuilt from one order, so rows[i] and count[i] stay paired after the move.
    sortByItemKeys(order, keys, item, up);
    TitleRows sorted;
    sorted.rows.reserve(n);
    sorted.count.reserve(n);
    for (int i : order) {
        sorted.rows.push_back(titleRows.rows[size_t(i)]);
        sorted.count.push_back(titleRows.count[size_t(i)]);
    }
    titleRows = std::move(sorted);
}

}  // namespace

int clickColumnSort(int state, int item)
{
    // Example: state 5 and a click on item 5 gives -5, a second click gives 5 again; state -5 and
    // a click on item 3 gives 3.
    return item == std::abs(state) ? -state : item;
}

QString columnSortDirection(int state)
{
    return state < 0 ? QStringLiteral("down") : QStringLiteral("up");
}

void sortByColumnState(const RecordTable& table, std::vector<int>& rows, int state)
{
    // Column sorts always use the display form, the default of ItemSort.
    if (state != 0)
        ItemSort(table, rows, std::abs(state), columnSortDirection(state));
}

void sortByInitialKeys(const RecordTable& table, std::vector<int>& rows, const InitialSortKeys& keys)
{
    // The loop counts k down from keys.size() - 1 to 0, so key 3 sorts first and key 1 last, and
    // key 1 ends up the most significant.
    for (size_t k = keys.size(); k-- > 0;)
        if (keys[k].item >= 0)
            ItemSort(table, rows, keys[k].item, keys[k].direction());
}

void sortListRows(const RecordTable& table, std::vector<int>& rows, int columnState, const InitialSortKeys& keys)
{
    if (columnState != 0)
        sortByColumnState(table, rows, columnState);
    else
        sortByInitialKeys(table, rows, keys);
}

void sortTitleRows(const RecordTable& table, TitleRows& titleRows, int columnState, const InitialSortKeys& keys)
{
    // A set column state replaces the initial keys entirely; they are not applied under it.
    if (columnState != 0) {
        sortTitleRowsBy(table, titleRows, std::abs(columnState), columnState > 0);
        return;
    }
    for (size_t k = keys.size(); k-- > 0;)
        if (keys[k].item >= 0)
            sortTitleRowsBy(table, titleRows, keys[k].item, keys[k].up);
}

}  // namespace quillery
