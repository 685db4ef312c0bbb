/*
 * Picks a row background: selection overrides parity, and only a focused selection takes the
 * platform highlight.
 */
#include "browse/row_colors.h"

namespace quillery {

RowBackground rowBackground(const RowColors& colors, int row, bool selected, bool focused)
{
    if (selected)
        return focused ? RowBackground{true, colors.selected} : RowBackground{false, colors.selected};
    return {false, row % 2 != 0 ? colors.odd : colors.even};
}

}  // namespace quillery
