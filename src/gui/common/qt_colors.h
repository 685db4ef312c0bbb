#pragma once
// Settings colours (the toolkit's 32-bit form) as Qt colours.

#include "settings/vcl_colors.h"

#include <QColor>
#include <QPalette>

namespace quillery::gui {

// A plain colour as it is; a system colour through the palette's matching
// role; clNone and clDefault as an invalid colour (the widget keeps its own).
QColor toQColor(VclColor color, const QPalette& palette);

}  // namespace quillery::gui
