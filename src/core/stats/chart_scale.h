#pragma once
// The value axis of the statistics chart. Counts, pages and prices are whole
// numbers, so the axis steps by whole numbers too: 0, 1, 2 for the highest
// bar 2, never 0, 0.5, 1, 1.5, 2 (which whole-number labels show as
// 0, 1, 1, 2, 2).

#include <QtGlobal>

namespace quillery {

struct ChartScale {
    qint64 top = 1;   // the axis runs from 0 to top
    qint64 step = 1;  // between two labelled ticks; divides top
};

// At most about five steps from 0 to at least `highest`; each step 1, 2 or 5
// times a power of ten, and never below 1.
ChartScale chartScale(qint64 highest);

}  // namespace quillery
