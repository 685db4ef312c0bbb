#pragma once
// The background of a list row: a selected row with the focus keeps the
// platform's highlight, a selected row without it the selected-row colour,
// any other row the odd- or even-row colour by its index (from 0). The text
// colour is always the list's font colour.

#include "settings/vcl_colors.h"

namespace quillery {

struct RowColors {
    VclColor odd = 0xFFFFFF;         // ListOddColor: the 2nd, 4th, ... row
    VclColor even = 0xFFFFFF;        // ListEvenColor: the 1st, 3rd, ... row
    VclColor selected = 16772846;    // ListSelectColor
};

struct RowBackground {
    bool platformHighlight = false;  // draw as the platform draws a focused selection
    VclColor color = 0xFFFFFF;       // otherwise this colour
};

RowBackground rowBackground(const RowColors& colors, int row, bool selected, bool focused);

}  // namespace quillery
