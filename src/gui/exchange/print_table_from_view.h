#pragma once
// The table a result list prints: its shown columns after the hidden first
// one, in the order and at the widths the user sees, and every row's texts.

#include "print/print_lines.h"

class QTreeView;

namespace quillery::gui {

PrintTable printTableFromView(const QTreeView& list);

}  // namespace quillery::gui
