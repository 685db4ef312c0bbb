#pragma once
// Sorting the rows of a list: the column-click sort state with its sign rule
// (+n: item n "up", -n: "down", 0: none) and the initial sort keys applied
// least significant first.

#include "browse/item_list_settings.h"
#include "browse/title_rows.h"
#include "collection/record.h"

#include <QString>
#include <vector>

namespace quillery {

// The new sort state after a click on a column showing `item`: the same item
// flips the sign, another item sorts it "up".
int clickColumnSort(int state, int item);
// "down" for a negative state, else "up".
QString columnSortDirection(int state);

// Sorts `rows` by the column state (display form); state 0 leaves them.
void sortByColumnState(const RecordTable& table, std::vector<int>& rows, int state);
// Sorts `rows` by keys 3, 2, 1 in turn, skipping keys without an item.
void sortByInitialKeys(const RecordTable& table, std::vector<int>& rows, const InitialSortKeys& keys);
// A list's refresh order: the column state when set, else the initial keys.
void sortListRows(const RecordTable& table, std::vector<int>& rows, int columnState, const InitialSortKeys& keys);
// The same for title rows: their counts move with them, and item 20 sorts by
// the rows' counts.
void sortTitleRows(const RecordTable& table, TitleRows& titleRows, int columnState, const InitialSortKeys& keys);

}  // namespace quillery
